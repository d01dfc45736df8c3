#pragma once
// The operator interface: every dialog the library shows goes through one
// `Operator`, so the core and the business code never touch a widget and every
// road can run unattended (the scripted operator) or on screen (the Qt one).
//
// All texts are GBK. Every call comes on the host's thread; modal calls block
// until the operator answers. Implementations override the protected `show*`
// hooks, one per dialog, each taking the dialog's plain request and giving its
// answer; the public calls fix what is decided by rule rather than by the view
// (the masking of the input box), so every implementation applies it the same
// way. src/ui/README.md says how to add a dialog.
#include <memory>
#include <optional>
#include <string>

#include "ui/claim_page.h"
#include "ui/credential_dialog.h"
#include "ui/code_entry.h"
#include "ui/input_box.h"
#include "ui/message_box.h"
#include "ui/print_dialog.h"
#include "ui/reason_dialog.h"
#include "ui/report_preview.h"
#include "ui/treatment_dialog.h"
#include "ui/video_form.h"
#include "ui/wait_splash.h"

namespace vusk::ui {

// A modeless view on screen for as long as the handle lives (or until close()).
class Modeless {
public:
    // What an implementation shows; its destructor takes the view down.
    class View {
    public:
        virtual ~View() = default;
    };

    Modeless() = default;
    explicit Modeless(std::unique_ptr<View> view) : view_(std::move(view)) {}
    void close() { view_.reset(); }

private:
    std::unique_ptr<View> view_;
};

class Operator {
public:
    virtual ~Operator() = default;

    // A modal message box; the answer is one of its buttons.
    Answer messageBox(const std::string& text, const std::string& caption, Buttons buttons, Icon icon);

    // The modal input box. True when the operator confirmed; `value` then holds
    // the edited text. On cancel `value` is left as it was.
    bool InputQueryBox(const std::string& caption, const std::string& prompt, std::string& value);

    // The camera form, modal: its view hands the form's events to `form` until
    // the form has decided how it ends, or the operator closes it.
    void videoForm(VideoFormController& form);
    // The reason dialog, modal: Ok when the dialog closed with OK, else Cancel.
    ModalResult reasonDialog(ReasonDialogController& dialog);
    // The credential dialog, modal, driven by `dialog` until it decides how
    // the dialog ends; a view that closes otherwise cancels it.
    void credentialDialog(CredentialDialogController& dialog);
    // The modal code entry: the text as typed (GBK) when confirmed, nothing
    // when cancelled.
    std::optional<std::string> codeEntry(const std::string& caption);
    // The modal print preview of a prepared report ("打印预览"); its print
    // button goes through the print dialog. Returns when the operator closes it.
    // Throws vusk::Error when the printer chosen from it fails.
    void previewReport(const report::PreparedReport& report);

    // The print dialog, then the report printed on the printer chosen there.
    // False when the operator cancelled: nothing is printed. Throws
    // vusk::Error when the printer fails.
    bool printReport(const report::PreparedReport& report);

    // The wait splash and the busy cursor, shown until the handle goes.
    // REQUIRES: the handle goes before this operator.
    [[nodiscard]] Modeless waitSplash(const std::string& caption);
    [[nodiscard]] Modeless busyCursor();

    // The modal treatment-information dialog over the open `dialog`, whose
    // actions the operator takes. True when the operator closed it with OK,
    // false by the window's close box.
    bool treatmentDialog(TreatmentDialogActions& dialog);
    // The claim page at `url`, modal; returns when the operator closes it.
    void openClaimPage(const std::string& url);

protected:
    virtual Answer showMessageBox(const MessageBoxRequest& request) = 0;
    // The confirmed text; nothing on cancel.
    virtual std::optional<std::string> showInputQuery(const InputQueryRequest& request) = 0;
    virtual void showVideoForm(const VideoFormRequest& request) = 0;
    virtual ModalResult showReasonDialog(const ReasonDialogRequest& request) = 0;
    // Returns once the dialog has closed.
    virtual void showCredentialDialog(const CredentialDialogRequest& request) = 0;
    virtual std::optional<std::string> showCodeEntry(const CodeEntryRequest& request) = 0;
    virtual void showReportPreview(const ReportPreviewRequest& request) = 0;
    // True when the report was printed.
    virtual bool showPrintDialog(const PrintDialogRequest& request) = 0;
    virtual Modeless showWaitSplash(const WaitSplashRequest& request) = 0;
    virtual Modeless showBusyCursor(const BusyCursorRequest& request) = 0;
    // `request.dialog` is the open dialog.
    virtual bool showTreatmentDialog(const TreatmentDialogRequest& request) = 0;
    virtual void showClaimPage(const ClaimPageRequest& request) = 0;
};

}  // namespace vusk::ui
