// The credential dialog, scripted: `credential: 1`..`6` (6 may add the typed
// number and name in quotes), `ok`, `pin` or `cancel`. The dialog's timer runs
// first: a preset that confirms by itself takes no line. Each line is recorded
// before what it starts, since a nested dialog (the QR scan, a message box)
// takes the lines after it.
#include <optional>

#include "platform/encoding.h"
#include "platform/error.h"
#include "ui/scripted/scripted_operator.h"

namespace vusk::ui {
namespace {

// `item` counts only for Kind::Item, and parseAction lets the two texts through only for item 6.
struct CredentialAction {
    enum class Kind { Item, Ok, Pin, Cancel } kind = Kind::Cancel;
    int item = 0;  // 1-6
    std::optional<std::string> number, name;  // GBK
};

// The quoted texts after the first word: none, one or two of them.
bool readQuoted(std::string_view rest, std::optional<std::string>& first, std::optional<std::string>& second) {
    // Filled in order, so a single quoted text is the number and a name cannot come without one. A
    // third text stays in `rest` and makes the last test fail.
    std::optional<std::string>* targets[] = {&first, &second};
    for (std::optional<std::string>* target : targets) {
        while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
        // Running out here is fine: the targets not yet reached stay unset, which differs from an
        // empty text given as \"\".
        if (rest.empty()) return true;
        if (rest.front() != '"') return false;
        // There is no escape for a quote, so the next one closes the text.
        const std::size_t close = rest.find('"', 1);
        if (close == std::string_view::npos) return false;
        *target = platform::utf8ToGbk(rest.substr(1, close - 1));
        rest.remove_prefix(close + 1);
    }
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    return rest.empty();
}

// Turns one script line into an action, or nullopt when it does not fit. For `6 "12" "ab"` the
// word is `6`, the rest is ` "12" "ab"`, and the result is item 6 with number 12 and name ab.
std::optional<CredentialAction> parseAction(std::string_view answer) {
    const std::size_t blank = answer.find(' ');
    const std::string word = lowered(answer.substr(0, blank));
    const std::string_view rest = blank == std::string_view::npos ? std::string_view() : answer.substr(blank);
    CredentialAction action;
    if (word.size() == 1 && word[0] >= '1' && word[0] <= '6') {
        action.kind = CredentialAction::Kind::Item;
        action.item = word[0] - '0';
        if (!readQuoted(rest, action.number, action.name)) return std::nullopt;
        // Testing the number is enough, since a name is set only after it.
        if (action.item != 6 && action.number) return std::nullopt;
        return action;
    }
    // The word answers stand alone: `ok "12"` is refused.
    if (!rest.empty()) return std::nullopt;
    if (word == "ok") action.kind = CredentialAction::Kind::Ok;
    else if (word == "pin") action.kind = CredentialAction::Kind::Pin;
    else if (word == "cancel") action.kind = CredentialAction::Kind::Cancel;
    else return std::nullopt;
    return action;
}

// Spells the action in the script's own notation for the record; a blank or letter case that
// parsing ignored is not kept.
std::string wordsOf(const CredentialAction& action) {
    switch (action.kind) {
        case CredentialAction::Kind::Ok: return "ok";
        case CredentialAction::Kind::Pin: return "pin";
        case CredentialAction::Kind::Cancel: return "cancel";
        case CredentialAction::Kind::Item: break;
    }
    std::string words = std::to_string(action.item);
    if (action.number) words += " \"" + *action.number + "\"";
    if (action.name) words += " \"" + *action.name + "\"";
    return words;
}

}  // namespace

// An empty result means the answer is acceptable.
std::string credentialAnswerProblem(std::string_view answer) {
    return parseAction(answer) ? ""
                               : "credential answer must be 1 to 6 (6 may add \"number\" \"name\"), ok, pin or cancel";
}

void describe(const CredentialDialogRequest& request, LogFields& fields) {
    fields.text("caption", request.caption);
    fields.text("preset", std::to_string(request.preset));
}

void ScriptedOperator::showCredentialDialog(const CredentialDialogRequest& request) {
    using Outcome = CredentialDialogController::Outcome;
    CredentialDialogController& dialog = *request.dialog;
    // The dialog is gone when the records are read.
    CredentialDialogRequest recorded = request;
    recorded.dialog = nullptr;
    dialog.Timer1Timer();
    if (dialog.outcome() != Outcome::Open) {
        Turn(*this, recorded).answer("preset", false);
        return;
    }
    // A confirm or PIN action may leave the dialog open, in which case the next round takes
    // another line.
    while (dialog.outcome() == Outcome::Open) {
        std::optional<CredentialAction> action;
        {
            // The inner scope ends this turn before the controller is called, so a nested dialog
            // starts its own turn with none open here.
            Turn turn(*this, recorded);
            if (const ScriptAnswer* next = turn.next()) {
                // The line must be one that credentialAnswerProblem accepts, because the parsed
                // value is dereferenced at once.
                action = parseAction(next->text);
                turn.answer(wordsOf(*action), true);
            } else {
                // With no line left, `action` stays empty and the test below cancels, so the loop
                // cannot go on without input.
                turn.answer("cancel", false);
            }
        }
        if (!action || action->kind == CredentialAction::Kind::Cancel) {
            dialog.cancel();
            return;
        }
        switch (action->kind) {
            case CredentialAction::Kind::Ok: dialog.Btn_okClick(); break;
            case CredentialAction::Kind::Pin: dialog.Btn_changePWDClick(); break;
            case CredentialAction::Kind::Item:
                // The script counts items from 1 and the controller from 0: `3` clicks index 2.
                // The typed texts follow the click and precede the confirmation, which needs them
                // in place.
                dialog.Rg_cardtypeClick(action->item - 1);
                if (action->number) dialog.setUserId(*action->number);
                if (action->name) dialog.setPersonName(*action->name);
                // Items 2-5 confirm themselves once their action has answered.
                if (dialog.outcome() == Outcome::Open) dialog.Btn_okClick();
                break;
            // Already handled above; the case only completes the switch.
            case CredentialAction::Kind::Cancel: break;
        }
    }
}

}  // namespace vusk::ui
