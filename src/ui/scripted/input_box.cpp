// The input box, scripted: `input: cancel | keep | "text" | text`.
#include "platform/gbk_text.h"
#include "ui/scripted/scripted_operator.h"

namespace vusk::ui {

std::string inputAnswerProblem(std::string_view) { return {}; }  // any text can be typed

void describe(const InputQueryRequest& request, LogFields& fields) {
    fields.text("caption", request.caption);
    fields.text("prompt", request.prompt);
    fields.flag("masked", request.masked);
    fields.text("value", request.value);
}

std::optional<std::string> ScriptedOperator::showInputQuery(const InputQueryRequest& request) {
    Turn turn(*this, request);
    const ScriptAnswer* next = turn.next();
    if (next == nullptr) {
        turn.answer("cancel", false);
        return std::nullopt;
    }
    const std::string word = lowered(next->text);
    if (word == "cancel") {
        turn.answer("cancel", true);
        return std::nullopt;
    }
    if (word == "keep") {
        turn.answer("keep", true);
        return request.value;  // an offered text is never cut
    }
    // The operator can type at most kInputMaxLength characters.
    std::string typed = platform::gbk::leftChars(typedText(next->text), kInputMaxLength);
    turn.answer("\"" + typed + "\"", true);
    return typed;
}

}  // namespace vusk::ui
