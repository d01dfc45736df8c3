#include "identification/select_credential.h"

#include "core/process_state.h"
#include "core/services.h"
#include "identification/credential_choice.h"
#include "identification/credential_dialog.h"
#include "identification/read_card.h"
#include "identification/social_security_card.h"
#include "identification/voucher_modes.h"
#include "platform/encoding.h"
#include "ui/operator.h"

namespace vusk::identification {
namespace {

// The file in the process's current folder that keeps the last confirmed item.
constexpr char kListFile[] = "list.file";

// What the dialog's items start, on the devices and the operator of the call.
class DialogActions : public CredentialActions {
public:
    explicit DialogActions(core::Services& services) : services_(services) {}

    std::string scanSocialCardQr() override { return ScanSocialCardQr(services_.operatorUi()); }
    std::string nationEcCall(int mode) override {
        return NationEcCall(services_.voucherLibrary, services_.operatorUi(), static_cast<VoucherMode>(mode));
    }
    int changeCardPin(std::string& reason) override { return ChangeCardPin(services_.cardDriver, reason); }
    void showMessage(const std::string& text) override {
        services_.operatorUi().messageBox(text, VUSK_GBK("提示"), ui::Buttons::Ok, ui::Icon::None);
    }

private:
    core::Services& services_;
};

}  // namespace

void SelectCredentialAndReadCard(core::Services& services, std::string_view, bool pinCheck, TCardOut& card) {
    DialogActions actions(services);
    CredentialDialog dialog(actions, core::CardTypePreset(), kListFile);
    ui::Operator& op = services.operatorUi();
    op.credentialDialog(dialog);
    if (dialog.outcome() != CredentialDialog::Outcome::Ok) {
        card.Code = -1;
        card.ErrMsg = VUSK_GBK("用户放弃");
        return;
    }
    const std::optional<CredentialChoice> choice = credentialChoice(dialog, op);
    if (!choice) {
        card.Code = -1;
        card.ErrMsg = VUSK_GBK("未选择就医凭证类型");
        return;
    }
    card.DKLX = choice->DKLX;
    if (choice->typedIdentity) {
        card.TCDQDM = choice->TCDQDM;
        card.RYXM = choice->RYXM;
    }
    ReadCard(services, choice->readType, choice->data, pinCheck && !choice->clearsPin, card);
}

}  // namespace vusk::identification
