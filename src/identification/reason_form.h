#pragma once
// TF_reason: the reason the operator records when the camera check's face
// did not match; recording one lets the check pass.
#include <string>
#include <vector>

#include "identification/json_post.h"
#include "ui/operator.h"
#include "ui/reason_dialog.h"

namespace vusk::identification {

class TF_reason final : public ui::ReasonDialogController {
public:
    TF_reason(ui::Operator& op, JsonPost post);

    std::string DetectionId;  // the failed detection's `data`
    std::string FaceUrl;      // the face-detection address

    const std::vector<std::string>& reasons() const override;
    bool checked(std::size_t index) const override;
    void setChecked(std::size_t index, bool checked) override;

    // With no item ticked: a box asks for one and the dialog stays open.
    // Otherwise the ticked reasons, one blank apart, are posted with
    // DetectionId to the reason address, and the dialog closes with OK
    // whatever the post answered.
    void Button1Click() override;
    void Button2Click() override;  // closes with Cancel
    // Closing by the close box counts as Cancel.
    void FormClose() override;
    ui::ModalResult modalResult() const override { return modalResult_; }

    // The ticked reasons in list order, one blank apart.
    std::string reasonText() const;

private:
    ui::Operator& op_;
    JsonPost post_;
    std::vector<bool> checked_;
    ui::ModalResult modalResult_ = ui::ModalResult::None;
};

}  // namespace vusk::identification
