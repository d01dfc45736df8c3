#pragma once
// An operator that answers from a script (see operator_script.h for the
// format) instead of a screen, for tests and unattended runs. It records every
// dialog it was shown. Once the script is used up it answers as an operator
// who closes each dialog: Cancel, No, false (OK for a box with only OK).
// A dialog that does not fit the next answer (another kind, or a button the
// box does not have) throws vusk::Error and leaves the answer in place: the
// script is out of step with the road it drives.
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "ui/operator.h"
#include "ui/scripted/operator_script.h"

namespace vusk::ui {

struct ShownDialog {
    DialogKind kind = DialogKind::Message;
    std::string caption;
    std::string text;  // the message, or the input box's prompt
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    bool masked = false;
    std::string offeredValue;  // the input box's value on entry
};

class ScriptedOperator : public Operator {
public:
    // The record keeps this many of the latest dialogs, so an unattended
    // process does not grow without end.
    static constexpr size_t kRecordLimit = 1000;

    ScriptedOperator() = default;
    explicit ScriptedOperator(std::vector<ScriptAnswer> answers);

    // Throws vusk::Error on a script it cannot parse.
    static ScriptedOperator fromText(std::string_view utf8Script);
    // A native path. Throws vusk::Error when the file cannot be read or parsed.
    static ScriptedOperator fromFile(const std::string& path);

    // Replaces the answers still to come; the record stays.
    void setScript(std::string_view utf8Script);

    const std::deque<ShownDialog>& shown() const { return shown_; }
    size_t remainingAnswers() const { return answers_.size() - next_; }

protected:
    Answer showMessageBox(const MessageBoxRequest& request) override;
    bool showInputQuery(const InputQueryRequest& request, std::string& value) override;

private:
    void record(ShownDialog dialog);
    // The next answer, checked to be of `kind`; null when the script is used up.
    const ScriptAnswer* nextAnswer(DialogKind kind) const;

    std::vector<ScriptAnswer> answers_;
    size_t next_ = 0;
    std::deque<ShownDialog> shown_;
};

}  // namespace vusk::ui
