// The reason dialog, scripted: `reason: 1 3` (tick items 1 and 3, counted from
// 1, then "确定"), `reason: ok` ("确定" with nothing ticked), `reason: cancel`.
// A dialog still open after an answer (the press was refused) takes the next
// answer; with no answer left it is cancelled.
#include <charconv>

#include "platform/error.h"
#include "ui/scripted/scripted_operator.h"

namespace vusk::ui {
namespace {

struct ReasonAnswer {
    bool cancel = false;
    std::vector<std::size_t> items;  // 1-based
};

std::optional<ReasonAnswer> reasonAnswerOf(std::string_view answer) {
    const std::string words = lowered(answer);
    if (words == "cancel") return ReasonAnswer{true, {}};
    if (words == "ok") return ReasonAnswer{};
    ReasonAnswer out;
    std::string_view rest = words;
    while (!rest.empty()) {
        while (rest.starts_with(' ')) rest.remove_prefix(1);
        if (rest.empty()) break;
        std::size_t item = 0;
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), item);
        if (error != std::errc() || item == 0 || (end != rest.data() + rest.size() && *end != ' ')) return std::nullopt;
        out.items.push_back(item);
        rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
    }
    if (out.items.empty()) return std::nullopt;
    return out;
}

}  // namespace

std::string reasonAnswerProblem(std::string_view answer) {
    return reasonAnswerOf(answer) ? "" : "reason answer must be item numbers (from 1), ok or cancel";
}

void describe(const ReasonDialogRequest& request, LogFields& fields) { fields.texts("reasons", request.reasons); }

ModalResult ScriptedOperator::showReasonDialog(const ReasonDialogRequest& request) {
    ReasonDialogController& dialog = *request.dialog;
    ReasonDialogRequest recorded = request;
    recorded.dialog = nullptr;  // the dialog is gone when the record is read
    while (dialog.modalResult() == ModalResult::None) {
        std::optional<ReasonAnswer> answer;
        {
            // Recorded before the press, which may open dialogs of its own.
            Turn turn(*this, recorded);
            const ScriptAnswer* next = turn.next();
            if (next == nullptr) {
                turn.answer("cancel", false);
                break;
            }
            answer = reasonAnswerOf(next->text);
            for (const std::size_t item : answer->items)
                if (item > dialog.reasons().size())
                    throw Error(turn.lineRef() + "the reason dialog has no item " + std::to_string(item));
            turn.answer(lowered(next->text), true);
        }
        if (answer->cancel) {
            dialog.Button2Click();
            continue;
        }
        for (const std::size_t item : answer->items) dialog.setChecked(item - 1, true);
        dialog.Button1Click();
    }
    dialog.FormClose();
    return dialog.modalResult();
}

}  // namespace vusk::ui
