/*
 * Runs RunFaceChecks against a fake that logs its calls and an operator double that keeps the
 * dialogs it was shown, then compares the calls, waits, boxes and edited reply. Two process-wide
 * switches decide which check runs, and waits go to a recording hook, so polling costs no real
 * time. TearDown clears both hook and settings, which keeps one test from steering the next.
 */
#include "identification/face_check_steps.h"

#include <gtest/gtest.h>

#include <deque>

#include "core/settings.h"
#include "platform/encoding.h"
#include "platform/sleep.h"
#include "ui/scripted/scripted_operator.h"

namespace vusk::identification {
namespace {

std::string gbk(const char* utf8) { return platform::utf8ToGbk(utf8); }

struct FakeFaceChecks : FaceChecks {
    CameraCheckOutcome camera;
    int firstQuery = 0;                // the type-2 query
    std::deque<int> polls;             // the type-1 queries; pending once used up
    std::vector<std::string> calls;

    CameraCheckOutcome cameraCheck(ui::Operator&, const std::string& name, const std::string& certNo) override {
        calls.push_back("camera " + name + " " + certNo);
        return camera;
    }
    // Type 2 leaves the queue alone; any other type takes the next answer from it, and an empty
    // queue keeps giving 0, so a test can hold the check pending to its end.
    int queryFaceAuthResult(const messages::TJ1OutBean&, int type) override {
        calls.push_back("query " + std::to_string(type));
        if (type == 2) return firstQuery;
        if (polls.empty()) return 0;
        const int answer = polls.front();
        polls.pop_front();
        return answer;
    }
    void sendFaceAuthRequest(const messages::TJ1OutBean& reply) override {
        calls.push_back("send " + reply.MSG.HEAD.SFZH);
    }
};

class FaceCheckSteps : public ::testing::Test {
protected:
    void SetUp() override {
        // The hook captures this, so TearDown has to remove it before the fixture is destroyed.
        platform::setSleepForTesting([this](int ms) { sleeps_.push_back(ms); });
        bean_.MSG.HEAD.RYXM = "Z";
        bean_.MSG.HEAD.SFZH = "4401";
    }
    void TearDown() override {
        platform::setSleepForTesting({});
        core::mutableSettingsForTesting() = core::TSettings();
    }
    void switches(bool camera, bool remote) {
        core::mutableSettingsForTesting().PcFaceCheckSwitch = camera;
        core::mutableSettingsForTesting().FaceCheckSwitch = remote;
    }
    std::vector<std::string> boxes() const {
        std::vector<std::string> out;
        for (const ui::ShownDialog& d : operator_.shown()) {
            // std::get throws when the dialog was not a message box, so an unexpected dialog fails
            // the test.
            const auto& box = std::get<ui::MessageBoxRequest>(d.request);
            out.push_back(box.caption + ":" + box.text);
        }
        return out;
    }

    messages::TJ1OutBean bean_;
    FakeFaceChecks checks_;
    ui::ScriptedOperator operator_;
    std::vector<int> sleeps_;
    // Two ErrCode elements, because a failed check is expected to turn both from 0 into 1.
    std::string reply_ = "<HEAD><ErrCode>0</ErrCode></HEAD><X><ErrCode>0</ErrCode></X>";
};

TEST_F(FaceCheckSteps, RemoteCheckPollsUntilAnAnswer) {
    switches(false, true);
    struct Case {
        const char* what;
        int firstQuery;
        std::deque<int> polls;
        int queries;  // of type 1
        int waits;
        const char* box;
        bool failed;
    };
    // A wait follows each pending answer: 0, 0, 1 makes three queries and two waits, and a check
    // that stays pending makes kFacePolls of both, the last wait included. A first query of -1
    // still leads to a request, whereas 1 ends the check without request or box.
    const Case cases[] = {
        {"confirmed before asking", 1, {}, 0, 0, nullptr, false},
        {"passed after two pending", 0, {0, 0, 1}, 3, 2, "实名认证成功", false},
        {"failed at once", -1, {-1}, 1, 0, "实名认证失败", true},
        {"an answer of neither kind", 0, {7}, 1, 0, "实名认证失败", true},
        {"pending to the end", 0, {}, kFacePolls, kFacePolls, "实名认证失败", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fake, operator and sleeps belong to the fixture and would otherwise pile up from case to
        // case.
        checks_ = FakeFaceChecks();
        checks_.firstQuery = c.firstQuery;
        checks_.polls = c.polls;
        sleeps_.clear();
        operator_ = ui::ScriptedOperator();
        std::string reply = reply_;
        RunFaceChecks(bean_, reply, checks_, operator_);
        std::vector<std::string> expectedCalls{"query 2"};
        if (c.firstQuery != 1) expectedCalls.push_back("send 4401");
        for (int i = 0; i < c.queries; ++i) expectedCalls.push_back("query 1");
        EXPECT_EQ(checks_.calls, expectedCalls);
        EXPECT_EQ(sleeps_, std::vector<int>(static_cast<std::size_t>(c.waits), kFacePollWaitMs));
        EXPECT_EQ(boxes(), c.box ? std::vector<std::string>{gbk("提示") + ":" + gbk(c.box)} : std::vector<std::string>{});
        EXPECT_EQ(reply, c.failed ? "<HEAD><ErrCode>1</ErrCode></HEAD><X><ErrCode>1</ErrCode></X>" : reply_);
    }
}

TEST_F(FaceCheckSteps, BothChecksFailingShowTwoBoxesCameraFirst) {
    switches(true, true);
    checks_.camera.failMsg = gbk("未检测到人脸");
    checks_.firstQuery = -1;
    checks_.polls = {-1};
    // The camera's failure does not stop the remote check, so one run yields both boxes.
    RunFaceChecks(bean_, reply_, checks_, operator_);
    EXPECT_EQ(checks_.calls[0], "camera Z 4401");
    EXPECT_EQ(boxes(), (std::vector<std::string>{gbk("认证失败") + ":" + gbk("未检测到人脸"),
                                                 gbk("提示") + ":" + gbk("实名认证失败")}));
    EXPECT_EQ(std::get<ui::MessageBoxRequest>(operator_.shown()[0].request).icon, ui::Icon::Error);
    EXPECT_EQ(reply_, "<HEAD><ErrCode>1</ErrCode></HEAD><X><ErrCode>1</ErrCode></X>");
}

TEST_F(FaceCheckSteps, FailedReadKeepsItsCodeAndSwitchedOffChecksDoNothing) {
    switches(true, false);
    std::string failed = "<HEAD><ErrCode>-1</ErrCode></HEAD>";
    RunFaceChecks(messages::TJ1OutBean(), failed, checks_, operator_);
    // Name and number are empty here, which leaves the two blanks that the fake writes around the
    // name.
    EXPECT_EQ(checks_.calls, std::vector<std::string>{"camera  "});
    EXPECT_EQ(failed, "<HEAD><ErrCode>-1</ErrCode></HEAD>");

    switches(false, false);
    // The same fake is used again, so the camera call logged above has to go first.
    checks_.calls.clear();
    RunFaceChecks(bean_, reply_, checks_, operator_);
    EXPECT_TRUE(checks_.calls.empty());
}

TEST(UnavailableFaceChecks, SwitchedOnChecksDoNotPass) {
    const auto checks = makeUnavailableFaceChecks();
    ui::ScriptedOperator op;
    EXPECT_FALSE(checks->cameraCheck(op, "n", "c").passed);
    // -1 is neither the pass (1) nor the pending answer (0).
    EXPECT_EQ(checks->queryFaceAuthResult(messages::TJ1OutBean(), 2), -1);
}

}  // namespace
}  // namespace vusk::identification
