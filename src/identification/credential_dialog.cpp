#include "identification/credential_dialog.h"

#include <exception>

#include "core/versions.h"
#include "platform/encoding.h"
#include "platform/file.h"

namespace vusk::identification {
namespace {

constexpr int kVoucherScannedItem = 2;  // items 3, 4, 5 (indexes 2-4) call the voucher library
constexpr int kVoucherFaceItem = 4;
constexpr int kQrItem = 1;
constexpr int kIdNumberItem = 5;

bool isVoucherItem(int index) { return index >= kVoucherScannedItem && index <= kVoucherFaceItem; }

}  // namespace

CredentialDialog::CredentialDialog(CredentialActions& actions, int preset, std::string listFilePath)
    : actions_(actions), preset_(preset), listFilePath_(std::move(listFilePath)) {}

const std::array<std::string, CredentialDialog::kItemCount>& CredentialDialog::items() {
    static const std::array<std::string, kItemCount> texts = {
        platform::utf8ToGbk("[&1]社会保障卡码融合 （社保卡、电子社保卡、身份证）"),
        platform::utf8ToGbk("[&2]电子社保卡                 （电子社保卡扫码）"),
        platform::utf8ToGbk("[&3]医保电子凭证               （医保电子凭证扫码）"),
        platform::utf8ToGbk("[&4]医保电子凭证               （综合服务终端扫码）"),
        platform::utf8ToGbk("[&5]医保电子凭证               （综合服务终端扫脸）"),
        platform::utf8ToGbk("[&6]证件号码     （如果是儿童，年龄必须小于18个月)"),
    };
    return texts;
}

const std::string& CredentialDialog::captionText() {
    static const std::string text =
        platform::utf8ToGbk("就医凭证类型选择") + "[" + core::ComponentVersion + "]";
    return text;
}

void CredentialDialog::Timer1Timer() {
    if (timerDone_ || outcome_ != Outcome::Open) return;
    timerDone_ = true;
    if (preset_ > 0) {
        Rg_cardtypeClick(preset_ < kItemCount ? preset_ : kIdNumberItem);
    } else {
        Rg_cardtypeClick(0);
        if (preset_ == -1) Btn_okClick();
    }
}

void CredentialDialog::Rg_cardtypeClick(int index) {
    if (outcome_ != Outcome::Open || index < 0 || index >= kItemCount || index == selected_) return;
    selected_ = index;
    editsEnabled_ = false;
    if (index == kIdNumberItem) {
        editsEnabled_ = true;
        userId_.clear();
        personName_.clear();
        return;
    }
    std::string answer;
    if (index == kQrItem) answer = actions_.scanSocialCardQr();
    else if (isVoucherItem(index)) answer = actions_.nationEcCall(index - kVoucherScannedItem);
    if (answer.empty()) return;
    userId_ = std::move(answer);
    Btn_okClick();
}

void CredentialDialog::Btn_okClick() {
    if (outcome_ != Outcome::Open) return;
    if (!isVoucherItem(selected_)) writeListFile();
    outcome_ = Outcome::Ok;
}

void CredentialDialog::cancel() {
    if (outcome_ == Outcome::Open) outcome_ = Outcome::Cancel;
}

void CredentialDialog::Btn_changePWDClick() {
    if (outcome_ != Outcome::Open) return;
    if (selected_ != 0) {
        actions_.showMessage(VUSK_GBK("目前只适用新社会保障卡密码修改!"));
        return;
    }
    std::string reason;
    if (actions_.changeCardPin(reason) == 0)
        actions_.showMessage(VUSK_GBK("密码修改成功"));
    else
        actions_.showMessage(VUSK_GBK("密码修改失败,失败原因:") + reason);
}

// Nothing reads the file back, so a file that cannot be written never keeps
// the operator from confirming.
void CredentialDialog::writeListFile() const {
    try {
        platform::replaceFile(listFilePath_, std::to_string(selected_) + "\r\n");
    } catch (const std::exception&) {
    }
}

}  // namespace vusk::identification
