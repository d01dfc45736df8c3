/*
 * Turns each public dialog call into a plain request and hands it to the matching protected hook,
 * which an implementation overrides. Decisions that must not differ between implementations are
 * made here, before the hook runs or on its result. Requests borrow controllers and reports by
 * pointer but carry copies of the texts.
 */
#include "ui/operator.h"

namespace vusk::ui {

Answer Operator::messageBox(const std::string& text, const std::string& caption, Buttons buttons, Icon icon) {
    return showMessageBox({.text = text, .caption = caption, .buttons = buttons, .icon = icon});
}

bool Operator::InputQueryBox(const std::string& caption, const std::string& prompt, std::string& value) {
    // The view gets a copy of the text, so the caller's string changes only after a confirmed
    // answer.
    std::optional<std::string> confirmed =
        showInputQuery({.caption = caption, .prompt = prompt, .masked = shouldMaskInput(prompt), .value = value});
    if (!confirmed) return false;
    value = std::move(*confirmed);
    return true;
}

void Operator::videoForm(VideoFormController& form) {
    showVideoForm({.form = &form, .devices = form.deviceNames(), .progress = {}});
}

ModalResult Operator::reasonDialog(ReasonDialogController& dialog) {
    // A hook that returns None is also reported as Cancel, so callers never see an undecided
    // result.
    return showReasonDialog({.dialog = &dialog, .reasons = dialog.reasons()}) == ModalResult::Ok ? ModalResult::Ok
                                                                                                : ModalResult::Cancel;
}

void Operator::credentialDialog(CredentialDialogController& dialog) {
    showCredentialDialog({.dialog = &dialog, .caption = dialog.caption(), .preset = dialog.preset()});
    // Checked only after the view has returned: an outcome still Open means it closed without a
    // decision, and cancel() tells the controller so.
    if (dialog.outcome() == CredentialDialogController::Outcome::Open) dialog.cancel();
}

std::optional<std::string> Operator::codeEntry(const std::string& caption) {
    return showCodeEntry({.caption = caption});
}

void Operator::previewReport(const report::PreparedReport& report) {
    // The report is borrowed, not copied, so it must outlive the modal call.
    showReportPreview({.title = report.title,
                       .pages = static_cast<int>(report.pages.size()),
                       .copies = report.copies,
                       .report = &report});
}

bool Operator::printReport(const report::PreparedReport& report) {
    return showPrintDialog({.title = report.title,
                            .pages = static_cast<int>(report.pages.size()),
                            .copies = report.copies,
                            .report = &report});
}

// The returned handle owns the view; discarding it would take the splash down at once.
Modeless Operator::waitSplash(const std::string& caption) { return showWaitSplash({.caption = caption}); }

Modeless Operator::busyCursor() { return showBusyCursor({}); }

bool Operator::treatmentDialog(TreatmentDialogActions& dialog) { return showTreatmentDialog({.dialog = &dialog}); }

void Operator::openClaimPage(const std::string& url) { showClaimPage({.url = url}); }

}  // namespace vusk::ui
