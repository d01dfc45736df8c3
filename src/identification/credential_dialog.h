#pragma once
// The rules of the credential dialog TF_ic_ykt_sel: the six choices, the
// preset applied by the one-shot timer, what selecting a choice starts, the
// OK and change-PIN buttons. Views (on screen or scripted) show its state
// and pass the operator's actions in; it never touches a widget.
#include <array>
#include <string>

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

class CredentialDialog {
public:
    static constexpr int kItemCount = 6;
    enum class Outcome { Open, Ok, Cancel };

    // `preset` is CardTypePreset at the time of showing; `listFilePath` the
    // Windows path of "list.file", which keeps the last confirmed choice.
    CredentialDialog(CredentialActions& actions, int preset, std::string listFilePath);

    // The six item texts (GBK, blanks included), item 1 first.
    static const std::array<std::string, kItemCount>& itemTexts();
    // "就医凭证类型选择[<ComponentVersion>]"
    static const std::string& caption();

    int selectedIndex() const { return selected_; }  // -1 until a choice is made
    bool editsEnabled() const { return editsEnabled_; }
    const std::string& userId() const { return userId_; }
    const std::string& personName() const { return personName_; }
    Outcome outcome() const { return outcome_; }
    // The preset confirms by itself (-1, or 1-4 whose actions confirm).
    bool presetConfirmsByItself() const;

    // Timer1Timer: the one shot 100 ms after showing; applies the preset.
    void timerFired();
    // Rg_cardtypeClick: runs only when the selection changes.
    void select(int index);
    void setUserId(std::string text) { userId_ = std::move(text); }
    void setPersonName(std::string text) { personName_ = std::move(text); }
    // Btn_okClick, then the dialog closes with OK.
    void pressOk();
    // Cancel button, Escape or the close box.
    void pressCancel();
    // Btn_changePWDClick; the dialog stays open.
    void pressChangePin();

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
