// The report preview, scripted: `preview: close | print`. After `print` the
// next line answers the print dialog that the preview's print button opens;
// the preview closes once that dialog is answered.
#include "ui/scripted/scripted_operator.h"

namespace vusk::ui {

std::string previewAnswerProblem(std::string_view answer) {
    const std::string word = lowered(answer);
    return word == "close" || word == "print" ? "" : "preview answer must be close or print";
}

void describe(const ReportPreviewRequest& request, LogFields& fields) {
    fields.text("title", request.title);
    fields.text("pages", std::to_string(request.pages));
    fields.text("copies", std::to_string(request.copies));
}

void ScriptedOperator::showReportPreview(const ReportPreviewRequest& request) {
    bool print = false;
    {
        ReportPreviewRequest recorded = request;
        recorded.report = nullptr;  // the record outlives the report
        Turn turn(*this, std::move(recorded));
        const ScriptAnswer* next = turn.next();
        print = next != nullptr && lowered(next->text) == "print";
        turn.answer(print ? "print" : "close", next != nullptr);
    }
    if (print)
        showPrintDialog({.title = request.title, .pages = request.pages, .copies = request.copies, .report = request.report});
}

}  // namespace vusk::ui
