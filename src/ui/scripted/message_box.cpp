// The message box, scripted: `message: ok | cancel | yes | no`.
#include <optional>

#include "platform/error.h"
#include "ui/scripted/scripted_operator.h"

namespace vusk::ui {
namespace {

// Letter case does not matter. Both the answer check and the dialog itself read words through this
// function, so they accept the same ones.
std::optional<Answer> buttonOf(std::string_view word) {
    const std::string w = lowered(word);
    if (w == "ok") return Answer::Ok;
    if (w == "cancel") return Answer::Cancel;
    if (w == "yes") return Answer::Yes;
    if (w == "no") return Answer::No;
    return std::nullopt;
}

const char* wordOf(Answer answer) {
    switch (answer) {
        case Answer::Ok: return "ok";
        case Answer::Cancel: return "cancel";
        case Answer::Yes: return "yes";
        case Answer::No: return "no";
    }
    // Reached only by a value outside the enumeration; the other overloads end the same way.
    return "?";
}

const char* wordOf(Buttons buttons) {
    switch (buttons) {
        case Buttons::Ok: return "ok";
        case Buttons::OkCancel: return "ok-cancel";
        case Buttons::YesNo: return "yes-no";
    }
    return "?";
}

const char* wordOf(Icon icon) {
    switch (icon) {
        case Icon::None: return "none";
        case Icon::Information: return "information";
        case Icon::Warning: return "warning";
        case Icon::Error: return "error";
        case Icon::Question: return "question";
    }
    return "?";
}

// Tells whether the box has the given button: No fits YesNo but not OkCancel.
bool fits(Answer answer, Buttons buttons) {
    switch (buttons) {
        case Buttons::Ok: return answer == Answer::Ok;
        case Buttons::OkCancel: return answer == Answer::Ok || answer == Answer::Cancel;
        case Buttons::YesNo: return answer == Answer::Yes || answer == Answer::No;
    }
    return false;
}

}  // namespace

// Checks the word alone. Which buttons the box has is known only when it is shown, so
// showMessageBox tests that part.
std::string messageAnswerProblem(std::string_view answer) {
    return buttonOf(answer) ? "" : "message answer must be ok, cancel, yes or no";
}

void describe(const MessageBoxRequest& request, LogFields& fields) {
    fields.text("text", request.text);
    fields.text("caption", request.caption);
    fields.text("buttons", wordOf(request.buttons));
    fields.text("icon", wordOf(request.icon));
}

Answer ScriptedOperator::showMessageBox(const MessageBoxRequest& request) {
    Turn turn(*this, request);
    const ScriptAnswer* next = turn.next();
    if (next == nullptr) {
        // Without a script line the box ends as if dismissed, with the answer escapeAnswer gives
        // for its buttons; `false` marks it as not taken from the script.
        const Answer closed = escapeAnswer(request.buttons);
        turn.answer(wordOf(closed), false);
        return closed;
    }
    // Needs a word that messageAnswerProblem accepts, as the optional is not tested.
    const Answer button = *buttonOf(next->text);
    // A `yes` for an OkCancel box stops the run here, before any answer is recorded, rather than
    // returning a value the caller did not offer.
    if (!fits(button, request.buttons)) throw Error(turn.lineRef() + "the answer is not a button of the message box");
    turn.answer(wordOf(button), true);
    return button;
}

}  // namespace vusk::ui
