// The camera form and the reason dialog under the scripted operator: which
// events each script answer gives the form's logic, and what is recorded.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/error.h"
#include "support/temp_root.h"
#include "ui/scripted/scripted_operator.h"

namespace vusk::ui {
namespace {

class CountingCamera : public CameraSource {
public:
    std::vector<std::string> deviceNames() override { return {"a", "b", "c"}; }
    bool start(int) override { return true; }
    std::optional<platform::RgbImage> latestFrame() override { return std::nullopt; }
    // Reports that no frame came, yet the scripts still expect the press to follow: a missing
    // picture does not stop the operator.
    bool waitForFrame(std::chrono::milliseconds timeout) override {
        waits.push_back(timeout);
        return false;
    }
    void stop() override {}
    std::vector<std::chrono::milliseconds> waits;
};

// Logs the events it gets; its press asks a box and ends as the box answers.
class FakeForm : public VideoFormController {
public:
    explicit FakeForm(Operator& op) : op_(op) {}
    std::vector<std::string> events;
    // Set to false before the form is run, it makes the press leave the result at None, like a
    // snapshot that did not finish the job.
    bool pressEnds = true;

    CameraSource& camera() override { return camera_; }
    const std::vector<std::string>& deviceNames() const override { return devices_; }
    void FormShow() override { events.push_back("show"); }
    void Timer1Timer() override { events.push_back("timer"); }
    void SelectDevice(int tag) override { events.push_back("select " + std::to_string(tag)); }
    void SnapShotClick() override {
        events.push_back("snap");
        // Filled before the early return, so the progress is there whether or not the press ends
        // the form.
        lines_ = {"1", "2"};
        if (!pressEnds) return;
        // The box takes the next script line while the camera's own answer is still being carried
        // out. Any answer but Ok cancels the form.
        result_ = op_.messageBox("ok?", "c", Buttons::OkCancel, Icon::None) == Answer::Ok ? ModalResult::Ok
                                                                                           : ModalResult::Cancel;
    }
    void FormCloseQuery() override { events.push_back("close"); }
    // The timer is reported as off, and still a snap script expects one tick between showing and
    // pressing.
    bool timerEnabled() const override { return false; }
    int timerInterval() const override { return 500; }
    const std::vector<std::string>& infoLines() const override { return lines_; }
    const std::optional<platform::RgbImage>& picture() const override { return picture_; }
    ModalResult modalResult() const override { return result_; }
    // The view is ignored; the operator has to read the form's state through the getters.
    void setView(VideoFormView*) override {}

    // Public so that the tests can read the recorded waits.
    CountingCamera camera_;

private:
    Operator& op_;
    std::vector<std::string> devices_{"a", "b", "c"};
    std::vector<std::string> lines_;
    std::optional<platform::RgbImage> picture_;
    ModalResult result_ = ModalResult::None;
};

TEST(ScriptedForms, CameraAnswersDriveTheFormsEvents) {
    // Each row holds a script, whether the press ends the form, the expected events, the recorded
    // answer and the number of waits for a frame. "close" comes last in every row, even where the
    // press has already ended the form. An empty script acts like "camera: close", without a tick
    // or a wait.
    const struct {
        const char* script;
        bool pressEnds;
        std::vector<std::string> events;
        std::string answer;
        size_t waits;
    } cases[] = {
        {"camera: snap\nmessage: ok", true, {"show", "timer", "snap", "close"}, "snap", 1},
        {"camera: SNAP 2\nmessage: ok", true, {"show", "timer", "select 2", "snap", "close"}, "snap 2", 1},
        {"camera: snap", false, {"show", "timer", "snap", "close"}, "snap", 1},  // still open: system menu
        {"camera: close", true, {"show", "close"}, "close", 0},
        {"", true, {"show", "close"}, "close", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        ScriptedOperator op = ScriptedOperator::fromText(c.script);
        FakeForm form(op);
        form.pressEnds = c.pressEnds;
        op.videoForm(form);
        EXPECT_EQ(form.events, c.events);
        EXPECT_EQ(form.camera_.waits.size(), c.waits);
        if (c.waits != 0) {
            EXPECT_EQ(form.camera_.waits[0], std::chrono::milliseconds(2000)) << "a real camera's first frame";
        }
        // The camera's line and the nested box's line must both be used, and nothing may be left
        // over.
        EXPECT_EQ(op.remainingAnswers(), 0u);
        // The camera's record is the last one, because it is written when the form ends and so
        // after the box opened by the press.
        const ShownDialog& camera = op.shown().back();
        EXPECT_EQ(camera.kind(), "camera");
        EXPECT_EQ(camera.answer, c.answer);
        const auto& recorded = std::get<VideoFormRequest>(camera.request);
        // Records are kept after the dialog has gone, so they must not hold a pointer to the form.
        EXPECT_EQ(recorded.form, nullptr);
        EXPECT_EQ(recorded.devices, (std::vector<std::string>{"a", "b", "c"}));
        // The press fills the info lines, so a form closed without a press has no progress to
        // record.
        const std::vector<std::string> progress = c.waits != 0 ? std::vector<std::string>{"1", "2"}
                                                               : std::vector<std::string>{};
        EXPECT_EQ(recorded.progress, progress);
    }
}

TEST(ScriptedForms, LogLineOfTheCameraFormHoldsItsProgress) {
    const vusk::test::TempRoot root;
    const auto log = root.native("operator.log");
    // Set before the operator is made and removed before the checks, so that a failure below
    // cannot leave later tests writing to this file.
    setenv("VUSK_OPERATOR_LOG", log.c_str(), 1);
    ScriptedOperator op = ScriptedOperator::fromText("camera: snap 1\nmessage: ok\n");
    FakeForm form(op);
    op.videoForm(form);
    unsetenv("VUSK_OPERATOR_LOG");
    const std::string lines = vusk::test::readFile(log);
    // Looks for the end of the line from the kind onwards; the time before it is not fixed in this
    // test.
    EXPECT_NE(lines.find("\"kind\":\"camera\",\"request\":{\"devices\":[\"a\",\"b\",\"c\"],\"progress\":[\"1\",\"2\"]},"
                         "\"answer\":\"snap 1\"}"),
              std::string::npos)
        << lines;
}

TEST(ScriptedForms, ThePressesOwnDialogsTakeTheAnswersAfterTheCameras) {
    ScriptedOperator op = ScriptedOperator::fromText("camera: snap\nmessage: cancel\n");
    FakeForm form(op);
    op.videoForm(form);
    // The cancelled box decides the form's result, although the camera's own answer was a snap.
    EXPECT_EQ(form.modalResult(), ModalResult::Cancel);
    ASSERT_EQ(op.shown().size(), 2u);
    // The box is recorded first: its record is complete while the camera form is still running.
    EXPECT_EQ(op.shown()[0].kind(), "message");
    EXPECT_EQ(op.shown()[0].answer, "cancel");
}

// Refuses a press with nothing ticked, as the system's dialog does.
class FakeReasons : public ReasonDialogController {
public:
    explicit FakeReasons(Operator& op) : op_(op) {}
    std::vector<std::string> presses;

    const std::vector<std::string>& reasons() const override { return reasons_; }
    // The index has to be below the number of reasons; it is not checked here.
    bool checked(std::size_t i) const override { return ticked_[i]; }
    void setChecked(std::size_t i, bool on) override { ticked_[i] = on; }
    void Button1Click() override {
        // Joins the ticked indexes without a separator: ticks on the first and third reason give
        // "ok:02".
        std::string ticked;
        for (std::size_t i = 0; i < ticked_.size(); ++i)
            if (ticked_[i]) ticked += std::to_string(i);
        presses.push_back("ok:" + ticked);
        // An empty choice leaves the result at None after the error box, so the dialog stays open
        // and the operator has to give it another answer.
        if (ticked.empty())
            op_.messageBox("pick one", "c", Buttons::Ok, Icon::Error);
        else
            result_ = ModalResult::Ok;
    }
    void Button2Click() override {
        presses.push_back("cancel");
        result_ = ModalResult::Cancel;
    }
    void FormClose() override {
        // Closing cancels only a dialog that is still undecided; an Ok or Cancel given earlier
        // stays as it is.
        if (result_ == ModalResult::None) result_ = ModalResult::Cancel;
    }
    ModalResult modalResult() const override { return result_; }

private:
    Operator& op_;
    std::vector<std::string> reasons_{"r1", "r2", "r3"};
    std::vector<bool> ticked_ = std::vector<bool>(3, false);
    ModalResult result_ = ModalResult::None;
};

TEST(ScriptedForms, ReasonAnswersTickPressOrCancel) {
    // Scripts count reasons from 1, so "1 3" ticks indexes 0 and 2. An "ok" without ticks is
    // refused, which brings up the message box and then a second reason record. When the script
    // ends there, the dialog is closed without a further press, and FormClose turns the open
    // result into Cancel. "reason: cancel" reaches the same result through the button and so
    // leaves a press.
    const struct {
        const char* script;
        ModalResult result;
        std::vector<std::string> presses;
        std::vector<std::string> kinds;
    } cases[] = {
        {"reason: 1 3", ModalResult::Ok, {"ok:02"}, {"reason"}},
        {"reason: ok\nmessage: ok\nreason: 2", ModalResult::Ok, {"ok:", "ok:1"}, {"reason", "message", "reason"}},
        {"reason: ok\nmessage: ok", ModalResult::Cancel, {"ok:"}, {"reason", "message", "reason"}},
        {"reason: cancel", ModalResult::Cancel, {"cancel"}, {"reason"}},
        {"", ModalResult::Cancel, {}, {"reason"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        ScriptedOperator op = ScriptedOperator::fromText(c.script);
        FakeReasons dialog(op);
        EXPECT_EQ(op.reasonDialog(dialog), c.result);
        EXPECT_EQ(dialog.presses, c.presses);
        std::vector<std::string> kinds;
        for (const ShownDialog& d : op.shown()) kinds.emplace_back(d.kind());
        EXPECT_EQ(kinds, c.kinds);
        // The first record is the reason dialog itself: unlike the camera form, it is recorded
        // before the boxes its press opens.
        EXPECT_EQ(std::get<ReasonDialogRequest>(op.shown().front().request).reasons,
                  (std::vector<std::string>{"r1", "r2", "r3"}));
    }
}

TEST(ScriptedForms, AnswersTheFormsCannotTakeAreRefused) {
    // These fail while the text is being parsed, before any dialog exists: reason numbers start at
    // 1, a reason line needs an answer, and a device must be a number that is not negative.
    for (const char* script : {"camera: snap x", "camera: open", "camera: snap -1", "reason: 0", "reason: 1 x",
                               "reason:", "reason: yes"})
        EXPECT_THROW(ScriptedOperator::fromText(script), Error) << script;

    // The parser cannot know how many reasons a dialog will offer, so 4 passes there and is
    // refused only when it meets a dialog with three.
    ScriptedOperator op = ScriptedOperator::fromText("reason: 4");
    FakeReasons dialog(op);
    EXPECT_THROW(op.reasonDialog(dialog), Error);
    EXPECT_EQ(op.remainingAnswers(), 1u) << "the answer stays for the road it belongs to";

    // A line of another kind is not skipped in search of a fitting one; the mismatch throws.
    ScriptedOperator wrongKind = ScriptedOperator::fromText("message: ok");
    FakeForm form(wrongKind);
    EXPECT_THROW(wrongKind.videoForm(form), Error);
}

}  // namespace
}  // namespace vusk::ui
