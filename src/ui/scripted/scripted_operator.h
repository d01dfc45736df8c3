#pragma once
// An operator that answers from a script (see operator_script.h for the
// format) instead of a screen, for tests and unattended runs. It records every
// dialog it was shown, with the answer it gave, and appends each record to the
// operator log (operator_log.h). Once the script is used up it answers as an
// operator who closes each dialog: Cancel, No, false (OK for a box with only
// OK). A dialog that does not fit the next answer (another kind, or a button
// the box does not have) throws vusk::Error and leaves the answer in place:
// the script is out of step with the road it drives. The modeless views take
// no answer: their showing and closing are recorded.
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/datetime.h"
#include "ui/operator.h"
#include "ui/scripted/operator_script.h"
#include "ui/scripted/scripted_dialogs.h"

namespace vusk::ui {

struct ShownDialog {
    DialogRequest request;
    // In the script's words ("ok", "cancel", "keep", a typed text in quotes),
    // GBK; "shown" and "closed" for the modeless views; empty when the script
    // was out of step.
    std::string answer;
    platform::DateTimeParts at;

    std::string_view kind() const;
};

class ScriptedOperator : public Operator {
public:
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
    std::optional<std::string> showInputQuery(const InputQueryRequest& request) override;
    void showVideoForm(const VideoFormRequest& request) override;
    ModalResult showReasonDialog(const ReasonDialogRequest& request) override;
    void showCredentialDialog(const CredentialDialogRequest& request) override;
    std::optional<std::string> showCodeEntry(const CodeEntryRequest& request) override;
    void showReportPreview(const ReportPreviewRequest& request) override;
    bool showPrintDialog(const PrintDialogRequest& request) override;
    Modeless showWaitSplash(const WaitSplashRequest& request) override;
    Modeless showBusyCursor(const BusyCursorRequest& request) override;
    bool showTreatmentDialog(const TreatmentDialogRequest& request) override;
    void showClaimPage(const ClaimPageRequest& request) override;

private:
    // One dialog on its way to an answer: recorded and logged when it ends,
    // also when it ends in an error.
    class Turn {
    public:
        Turn(ScriptedOperator& op, DialogRequest request);
        ~Turn();
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;

        // The next script answer, checked to be of this dialog's kind; null
        // when the script is used up. Throws vusk::Error when out of step.
        const ScriptAnswer* next() const;
        // "operator script line N: " of the answer next() gave.
        std::string lineRef() const;
        // Records the answer; `fromScript` uses up the answer next() gave.
        void answer(std::string words, bool fromScript);
        // The request as it will be recorded, for a dialog that adds what
        // happened while it was open.
        DialogRequest& recorded() { return dialog_.request; }

    private:
        ScriptedOperator& op_;
        ShownDialog dialog_;
    };

    // A modeless view: its showing recorded now, its closing when the handle goes.
    Modeless modeless(DialogRequest request);
    void record(ShownDialog dialog);

    std::vector<ScriptAnswer> answers_;
    size_t next_ = 0;
    std::deque<ShownDialog> shown_;
};

}  // namespace vusk::ui
