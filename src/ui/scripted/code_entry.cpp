// The code entry, scripted: `scan: cancel | "text" | text`.
#include "ui/scripted/scripted_operator.h"

namespace vusk::ui {

std::string codeEntryAnswerProblem(std::string_view) { return {}; }  // any text can be scanned

void describe(const CodeEntryRequest& request, LogFields& fields) { fields.text("caption", request.caption); }

std::optional<std::string> ScriptedOperator::showCodeEntry(const CodeEntryRequest& request) {
    Turn turn(*this, request);
    const ScriptAnswer* next = turn.next();
    if (next == nullptr || lowered(next->text) == "cancel") {
        turn.answer("cancel", next != nullptr);
        return std::nullopt;
    }
    std::string scanned = typedText(next->text);
    turn.answer("\"" + scanned + "\"", true);
    return scanned;
}

}  // namespace vusk::ui
