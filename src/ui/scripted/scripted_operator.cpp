#include "ui/scripted/scripted_operator.h"

#include <fstream>
#include <sstream>

#include "platform/error.h"
#include "platform/gbk_text.h"
#include "ui/input_box.h"

namespace vusk::ui {
namespace {

bool fits(Answer answer, Buttons buttons) {
    switch (buttons) {
        case Buttons::Ok: return answer == Answer::Ok;
        case Buttons::OkCancel: return answer == Answer::Ok || answer == Answer::Cancel;
        case Buttons::YesNo: return answer == Answer::Yes || answer == Answer::No;
    }
    return false;
}


std::string lineRef(const ScriptAnswer& answer) {
    return "operator script line " + std::to_string(answer.line) + ": ";
}

}  // namespace

ScriptedOperator::ScriptedOperator(std::vector<ScriptAnswer> answers)
    : answers_(std::move(answers)) {}

ScriptedOperator ScriptedOperator::fromText(std::string_view utf8Script) {
    return ScriptedOperator(parseOperatorScript(utf8Script));
}

ScriptedOperator ScriptedOperator::fromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Error("operator script not readable: " + path);
    std::ostringstream content;
    content << in.rdbuf();
    return fromText(content.str());
}

void ScriptedOperator::setScript(std::string_view utf8Script) {
    answers_ = parseOperatorScript(utf8Script);
    next_ = 0;
}

void ScriptedOperator::record(ShownDialog dialog) {
    if (shown_.size() == kRecordLimit) shown_.pop_front();
    shown_.push_back(std::move(dialog));
}

const ScriptAnswer* ScriptedOperator::nextAnswer(DialogKind kind) const {
    if (next_ == answers_.size()) return nullptr;
    const ScriptAnswer& answer = answers_[next_];
    if (answer.kind != kind) {
        throw Error(lineRef(answer) + "the script answers a " + dialogKindName(answer.kind) +
                    " but a " + dialogKindName(kind) + " was shown");
    }
    return &answer;
}

Answer ScriptedOperator::showMessageBox(const MessageBoxRequest& request) {
    ShownDialog dialog;
    dialog.kind = DialogKind::Message;
    dialog.caption = request.caption;
    dialog.text = request.text;
    dialog.buttons = request.buttons;
    dialog.icon = request.icon;
    record(std::move(dialog));

    const ScriptAnswer* answer = nextAnswer(DialogKind::Message);
    if (answer == nullptr) return escapeAnswer(request.buttons);
    if (!fits(answer->button, request.buttons)) {
        throw Error(lineRef(*answer) + "the answer is not a button of the message box");
    }
    ++next_;
    return answer->button;
}

bool ScriptedOperator::showInputQuery(const InputQueryRequest& request, std::string& value) {
    ShownDialog dialog;
    dialog.kind = DialogKind::Input;
    dialog.caption = request.caption;
    dialog.text = request.prompt;
    dialog.masked = request.masked;
    dialog.offeredValue = value;
    record(std::move(dialog));

    const ScriptAnswer* answer = nextAnswer(DialogKind::Input);
    if (answer == nullptr) return false;
    ++next_;
    switch (answer->input) {
        case InputAction::Cancel: return false;
        case InputAction::Keep: return true;  // an offered text is never cut
        case InputAction::Type:
            // The operator can type at most kInputMaxLength characters.
            value = platform::gbk::leftChars(answer->text, kInputMaxLength);
            return true;
    }
    return false;
}

}  // namespace vusk::ui
