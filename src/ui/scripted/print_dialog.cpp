// The print dialog, scripted: `print: ok` (the default printer), `print:
// cancel`, `print: file PATH` (a PDF file at a Windows path or a native "/"
// path, replaced).
#include "platform/encoding.h"
#include "report/renderer.h"
#include "ui/scripted/scripted_operator.h"

namespace vusk::ui {
namespace {

constexpr std::string_view kFileWord = "file ";

// The PDF path of `print: file PATH`, GBK; empty for any other answer.
std::string pdfPath(std::string_view answer) {
    if (answer.size() <= kFileWord.size() || lowered(answer.substr(0, kFileWord.size())) != kFileWord) return {};
    return platform::utf8ToGbk(answer.substr(kFileWord.size()));
}

}  // namespace

std::string printAnswerProblem(std::string_view answer) {
    const std::string word = lowered(answer);
    if (word == "ok" || word == "cancel" || !pdfPath(answer).empty()) return {};
    return "print answer must be ok, cancel or file PATH";
}

void describe(const PrintDialogRequest& request, LogFields& fields) {
    fields.text("title", request.title);
    fields.text("pages", std::to_string(request.pages));
    fields.text("copies", std::to_string(request.copies));
}

bool ScriptedOperator::showPrintDialog(const PrintDialogRequest& request) {
    PrintDialogRequest recorded = request;
    recorded.report = nullptr;  // the record outlives the report
    Turn turn(*this, std::move(recorded));
    const ScriptAnswer* next = turn.next();
    if (next == nullptr || lowered(next->text) == "cancel") {
        turn.answer("cancel", next != nullptr);
        return false;
    }
    const std::string path = pdfPath(next->text);
    // A printer that fails ends the dialog in its error; the line stays unused.
    if (path.empty()) {
        report::currentRenderer().printOnDefaultPrinter(*request.report);
        turn.answer("ok", true);
    } else {
        report::writePdfFile(*request.report, path);
        turn.answer("file " + path, true);
    }
    return true;
}

}  // namespace vusk::ui
