#pragma once
// The rules of the credential dialog TF_ic_ykt_sel: the six choices, the
// preset applied by the one-shot timer, what selecting a choice starts, the
// OK and change-PIN buttons. Views (on screen or scripted) show its state
// and pass the operator's actions in; it never touches a widget.
#include <array>
#include <string>

#include "ui/credential_dialog.h"

namespace vusk::identification {

// What the choices start, and the boxes the dialog owns.
class CredentialActions {
public:
    virtual ~CredentialActions() = default;
    // The electronic social-security card scan: a QR CodedAnswer.
    virtual std::string scanSocialCardQr() = 0;
    // A voucher call in mode 0, 1 or 2: a voucher CodedAnswer.
    virtual std::string nationEcCall(int mode) = 0;
    // The holder changes the card's PIN on the driver's device: 0 on success,
    // else `reason` says why.
    virtual int changeCardPin(std::string& reason) = 0;
    // A "提示" box with an OK button, owned by the dialog.
    virtual void showMessage(const std::string& text) = 0;
};

class CredentialDialog : public ui::CredentialDialogController {
public:
    static constexpr int kItemCount = 6;

    // `preset` is CardTypePreset at the time of showing; `listFilePath` the
    // Windows path of "list.file", which keeps the last confirmed choice.
    CredentialDialog(CredentialActions& actions, int preset, std::string listFilePath);

    // The six item texts (GBK, blanks included), item 1 first.
    static const std::array<std::string, kItemCount>& items();
    // "就医凭证类型选择[<ComponentVersion>]"
    static const std::string& captionText();

    const std::string& caption() const override { return captionText(); }
    std::span<const std::string> itemTexts() const override { return items(); }
    int preset() const override { return preset_; }
    int selectedIndex() const override { return selected_; }
    bool editsEnabled() const override { return editsEnabled_; }
    const std::string& userId() const override { return userId_; }
    const std::string& personName() const override { return personName_; }
    Outcome outcome() const override { return outcome_; }

    // The one shot after showing: selects the preset's item (values above 0
    // that index, above 5 the typed-number item; -1 the first item and OK at
    // once; anything else the first item). Runs once; nothing after the dialog closed.
    void Timer1Timer() override;
    // On a change of the selection: the typed-number item enables and clears
    // the edits; items 2-5 run their scan or voucher call and confirm with its answer.
    void Rg_cardtypeClick(int index) override;
    void setUserId(std::string text) override { userId_ = std::move(text); }
    void setPersonName(std::string text) override { personName_ = std::move(text); }
    // Writes "list.file" (unless a voucher item is selected) and closes with OK.
    void Btn_okClick() override;
    // Only for the social-security card item; the dialog stays open.
    void Btn_changePWDClick() override;
    void cancel() override;

private:
    void writeListFile() const;

    CredentialActions& actions_;
    int preset_;
    std::string listFilePath_;
    int selected_ = -1;
    bool timerDone_ = false;
    bool editsEnabled_ = false;
    std::string userId_, personName_;
    Outcome outcome_ = Outcome::Open;
};

}  // namespace vusk::identification
