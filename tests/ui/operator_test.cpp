#include "ui/operator.h"

#include <gtest/gtest.h>

#include "platform/encoding.h"

namespace vusk::ui {
namespace {

// Sees what the public calls hand to the view.
class RecordingOperator : public Operator {
public:
    InputQueryRequest seen;
    bool confirm = true;

protected:
    Answer showMessageBox(const MessageBoxRequest&) override { return Answer::Ok; }
    std::optional<std::string> showInputQuery(const InputQueryRequest& request) override {
        seen = request;
        if (confirm) return std::string("typed");
        return std::nullopt;
    }
    Modeless showWaitSplash(const WaitSplashRequest&) override { return {}; }
    Modeless showBusyCursor(const BusyCursorRequest&) override { return {}; }
    bool showTreatmentDialog(const TreatmentDialogRequest&) override { return false; }
    void showClaimPage(const ClaimPageRequest&) override {}
};

TEST(InputQuery, GoesThroughTheHookAndMasksCardPrompts) {
    RecordingOperator op;
    std::string value = "old";
    EXPECT_TRUE(op.inputQuery("caption", platform::utf8ToGbk("请刷卡"), value));
    EXPECT_EQ(value, "typed");
    EXPECT_EQ(op.seen.caption, "caption");
    EXPECT_EQ(op.seen.value, "old");
    EXPECT_TRUE(op.seen.masked);

    op.confirm = false;
    value = "old";
    EXPECT_FALSE(op.inputQuery("caption", platform::utf8ToGbk("原因"), value));
    EXPECT_EQ(value, "old");
    EXPECT_FALSE(op.seen.masked);
}

}  // namespace
}  // namespace vusk::ui
