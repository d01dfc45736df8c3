#pragma once
// The credential dialog's plain data. The dialog is interactive: its rules
// (identification::CredentialDialog) stand behind a controller that the view
// (on screen or scripted) hands every event to, and that decides when the
// dialog ends. Texts are GBK.
#include <span>
#include <string>
#include <string_view>

namespace vusk::ui {

class CredentialDialogController {
public:
    enum class Outcome { Open, Ok, Cancel };
    // The one-shot timer runs this long after the dialog is shown.
    static constexpr int kTimerIntervalMs = 100;

    virtual ~CredentialDialogController() = default;

    // What the dialog shows.
    virtual const std::string& caption() const = 0;
    virtual std::span<const std::string> itemTexts() const = 0;
    virtual int preset() const = 0;          // the credential preset it applies
    virtual int selectedIndex() const = 0;   // -1 while none is selected
    virtual bool editsEnabled() const = 0;
    virtual const std::string& userId() const = 0;
    virtual const std::string& personName() const = 0;
    // Not Open once an event has decided how the dialog ends; the view then closes.
    virtual Outcome outcome() const = 0;

    // Events. Timer1Timer: once, kTimerIntervalMs after the dialog is shown.
    // Rg_cardtypeClick: the operator selected an item (nothing happens when it
    // was selected already). The edits' texts as the operator types them.
    virtual void Timer1Timer() = 0;
    virtual void Rg_cardtypeClick(int index) = 0;
    virtual void setUserId(std::string text) = 0;
    virtual void setPersonName(std::string text) = 0;
    virtual void Btn_okClick() = 0;
    virtual void Btn_changePWDClick() = 0;
    // The cancel button, Escape or the close box.
    virtual void cancel() = 0;
};

struct CredentialDialogRequest {
    static constexpr std::string_view kKind = "credential";  // its kind in scripts and records
    CredentialDialogController* dialog = nullptr;  // the logic the view drives; null in a record
    std::string caption;
    int preset = 0;
};

}  // namespace vusk::ui
