/*
 * Checks what the public calls of Operator do around the protected show hooks that a view
 * overrides. RecordingOperator keeps the requests it is given and returns results the test can
 * set, so both directions are visible: what reaches the view, and how its result becomes the
 * caller's answer. MenuOnly plays the controller of both forms with fixed lists, which the
 * requests are expected to carry.
 */
#include "ui/operator.h"

#include <gtest/gtest.h>

#include "platform/encoding.h"
#include "ui/still_camera.h"

namespace vusk::ui {
namespace {

// Sees what the public calls hand to the view.
class RecordingOperator : public Operator {
public:
    InputQueryRequest seen;
    // Chooses how the input hook ends: true returns the text "typed", false returns nullopt, as a
    // cancelled dialog does.
    bool confirm = true;
    VideoFormRequest seenForm;
    ReasonDialogRequest seenReasons;
    ModalResult reasonResult = ModalResult::None;

protected:
    Answer showMessageBox(const MessageBoxRequest&) override { return Answer::Ok; }
    std::optional<std::string> showInputQuery(const InputQueryRequest& request) override {
        seen = request;
        if (confirm) return std::string("typed");
        return std::nullopt;
    }
    void showVideoForm(const VideoFormRequest& request) override { seenForm = request; }
    ModalResult showReasonDialog(const ReasonDialogRequest& request) override {
        seenReasons = request;
        return reasonResult;
    }
    void showCredentialDialog(const CredentialDialogRequest&) override {}
    std::optional<std::string> showCodeEntry(const CodeEntryRequest&) override { return std::nullopt; }
    void showReportPreview(const ReportPreviewRequest&) override {}
    bool showPrintDialog(const PrintDialogRequest&) override { return false; }
    Modeless showWaitSplash(const WaitSplashRequest&) override { return {}; }
    Modeless showBusyCursor(const BusyCursorRequest&) override { return {}; }
    bool showTreatmentDialog(const TreatmentDialogRequest&) override { return false; }
    void showClaimPage(const ClaimPageRequest&) override {}
};

TEST(InputQueryBox, GoesThroughTheHookAndMasksCardPrompts) {
    RecordingOperator op;
    std::string value = "old";
    // The call takes no masking argument; the flag is worked out from the prompt, which must be
    // GBK for the secret words to be found.
    EXPECT_TRUE(op.InputQueryBox("caption", platform::utf8ToGbk("请刷卡"), value));
    EXPECT_EQ(value, "typed");
    EXPECT_EQ(op.seen.caption, "caption");
    // The request still holds the offered text, although value has been overwritten with the typed
    // one by now.
    EXPECT_EQ(op.seen.value, "old");
    EXPECT_TRUE(op.seen.masked);

    op.confirm = false;
    value = "old";
    EXPECT_FALSE(op.InputQueryBox("caption", platform::utf8ToGbk("原因"), value));
    // A cancel leaves the caller's string as it was, so callers may go on using the old value.
    EXPECT_EQ(value, "old");
    EXPECT_FALSE(op.seen.masked);
}

// Only what the views need of the two forms' logic.
class MenuOnly : public VideoFormController, public ReasonDialogController {
public:
    CameraSource& camera() override { return camera_; }
    const std::vector<std::string>& deviceNames() const override { return devices_; }
    void FormShow() override {}
    void Timer1Timer() override {}
    void SelectDevice(int) override {}
    void SnapShotClick() override {}
    void FormCloseQuery() override {}
    bool timerEnabled() const override { return false; }
    int timerInterval() const override { return 0; }
    const std::vector<std::string>& infoLines() const override { return devices_; }
    const std::optional<platform::RgbImage>& picture() const override { return picture_; }
    ModalResult modalResult() const override { return ModalResult::None; }
    void setView(VideoFormView*) override {}
    // The same list serves as devices, info lines and reasons, which is why both requests are
    // expected to hold cam0 and cam1.
    const std::vector<std::string>& reasons() const override { return devices_; }
    bool checked(std::size_t) const override { return false; }
    void setChecked(std::size_t, bool) override {}
    void Button1Click() override {}
    void Button2Click() override {}
    void FormClose() override {}

private:
    std::vector<std::string> devices_{"cam0", "cam1"};
    std::optional<platform::RgbImage> picture_;
    // Present only so that camera() has an object to return a reference to; the test never starts
    // it.
    StillCamera camera_{std::filesystem::path()};
};

TEST(Forms, ViewsGetTheirControllerAndAnUndecidedDialogCountsAsCancel) {
    RecordingOperator op;
    MenuOnly logic;
    op.videoForm(logic);
    EXPECT_EQ(op.seenForm.form, &logic);
    EXPECT_EQ(op.seenForm.devices, (std::vector<std::string>{"cam0", "cam1"}));
    // None, which a view returns when it closes without a decision, turns into Cancel; Cancel and
    // Ok pass through. The first entry spells out std::pair because the element type of the list
    // is deduced from it.
    for (const auto& [hook, result] : {std::pair{ModalResult::None, ModalResult::Cancel},
                                       {ModalResult::Cancel, ModalResult::Cancel}, {ModalResult::Ok, ModalResult::Ok}}) {
        op.reasonResult = hook;
        // The result comes from the hook and not from the controller: modalResult() of MenuOnly
        // stays None even in the row that expects Ok.
        EXPECT_EQ(op.reasonDialog(logic), result);
    }
    // MenuOnly has two polymorphic bases at different addresses. The comparison converts &logic to
    // the pointer type of the request, so it holds for either base.
    EXPECT_EQ(op.seenReasons.dialog, &logic);
    EXPECT_EQ(op.seenReasons.reasons, (std::vector<std::string>{"cam0", "cam1"}));
}

}  // namespace
}  // namespace vusk::ui
