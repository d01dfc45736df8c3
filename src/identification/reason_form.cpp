#include "identification/reason_form.h"

#include "identification/face_requests.h"
#include "platform/encoding.h"

namespace vusk::identification {
namespace {

const std::vector<std::string>& reasonItems() {
    static const std::vector<std::string> items = {
        platform::utf8ToGbk("（门诊）本人面部相差较大"),
        platform::utf8ToGbk("（特病）本人面部相差较大"),
        platform::utf8ToGbk("（特病）患者直系家属代为开药"),
    };
    return items;
}

}  // namespace

TF_reason::TF_reason(ui::Operator& op, JsonPost post)
    : op_(op), post_(std::move(post)), checked_(reasonItems().size(), false) {}

const std::vector<std::string>& TF_reason::reasons() const { return reasonItems(); }

bool TF_reason::checked(std::size_t index) const { return index < checked_.size() && checked_[index]; }

void TF_reason::setChecked(std::size_t index, bool checked) {
    if (index < checked_.size()) checked_[index] = checked;
}

std::string TF_reason::reasonText() const {
    std::string text;
    for (std::size_t i = 0; i < checked_.size(); ++i) {
        if (!checked_[i]) continue;
        if (!text.empty()) text += ' ';
        text += reasonItems()[i];
    }
    return text;
}

void TF_reason::Button1Click() {
    const std::string reasons = reasonText();
    if (reasons.empty()) {
        op_.messageBox(VUSK_GBK("请选择认证失败原因！"), VUSK_GBK("认证失败"), ui::Buttons::Ok, ui::Icon::Error);
        return;
    }
    std::string answer;
    post_(faceReasonAddress(FaceUrl), faceReasonBody(DetectionId, reasons), answer);
    modalResult_ = ui::ModalResult::Ok;
}

void TF_reason::Button2Click() { modalResult_ = ui::ModalResult::Cancel; }

void TF_reason::FormClose() {
    if (modalResult_ == ui::ModalResult::None) modalResult_ = ui::ModalResult::Cancel;
}

}  // namespace vusk::identification
