#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/error.h"
#include "support/clock_fixture.h"
#include "support/temp_root.h"
#include "ui/scripted/scripted_operator.h"

namespace vusk::ui {
namespace {

// A dialog that records the actions it was given and shows their trace.
class FakeTreatmentDialog : public TreatmentDialogActions {
public:
    FakeTreatmentDialog() {
        state_.insuranceTypes = {"A", "B"};
        state_.selectedType = 0;
        state_.categories = {{"11^a", true}};
        state_.diseases = {{"J00^x", true}, {"J01^y", false}};
    }
    const TreatmentDialogState& state() const override { return state_; }
    void chooseType(size_t i) override { act("type", i); }
    void clickCategory(size_t i) override { act("category", i); }
    void clickDisease(size_t i) override { act("disease", i); }
    void claim() override { act("claim", 0); }

    std::string trace;

private:
    void act(const char* what, size_t i) {
        trace += std::string(what) + std::to_string(i) + ";";
        state_.M_fjxx = trace;
    }
    TreatmentDialogState state_;
};

TEST(ScriptedTreatment, AnswersAreCheckedWhenTheScriptIsRead) {
    for (const char* good : {"treatment: ok", "treatment: CANCEL", "treatment: type 2, category 1, disease 3, claim, ok",
                             "Treatment:  Disease 1 ,claim,cancel"})
        EXPECT_NO_THROW(ScriptedOperator::fromText(good)) << good;
    for (const char* bad : {"treatment:", "treatment: type 2", "treatment: ok, type 1", "treatment: type 0, ok",
                            "treatment: type x, ok", "treatment: type, ok", "treatment: jump 1, ok",
                            "treatment: ok, ok", "treatment: type -1, ok"})
        EXPECT_THROW(ScriptedOperator::fromText(bad), Error) << bad;
}

TEST(ScriptedTreatment, TakesTheActionsAndRecordsTheStateAfterEach) {
    ScriptedOperator op = ScriptedOperator::fromText("treatment: type 2, disease 2, claim, ok\ntreatment: cancel");
    FakeTreatmentDialog dialog;
    EXPECT_TRUE(op.treatmentDialog(dialog));
    EXPECT_EQ(dialog.trace, "type1;disease1;claim0;");
    std::vector<std::string> answers;
    for (const auto& shown : op.shown()) answers.push_back(shown.answer);
    EXPECT_EQ(answers, (std::vector<std::string>{"shown", "type 2", "disease 2", "claim", "ok"}));
    EXPECT_EQ(std::get<TreatmentDialogRequest>(op.shown()[2].request).state.M_fjxx, "type1;disease1;");
    EXPECT_EQ(std::get<TreatmentDialogRequest>(op.shown()[2].request).dialog, nullptr);

    EXPECT_FALSE(op.treatmentDialog(dialog));  // cancel
    EXPECT_FALSE(op.treatmentDialog(dialog));  // used up: the close box
    EXPECT_EQ(op.shown().back().answer, "cancel");
    EXPECT_EQ(dialog.trace, "type1;disease1;claim0;");
}

TEST(ScriptedTreatment, AnIndexTheDialogLacksIsOutOfStep) {
    ScriptedOperator op = ScriptedOperator::fromText("treatment: disease 3, ok");
    FakeTreatmentDialog dialog;
    EXPECT_THROW(op.treatmentDialog(dialog), Error);
    EXPECT_EQ(dialog.trace, "");
}

TEST(ScriptedTreatment, TheLogShowsWhatTheOperatorSaw) {
    test::TempRoot root;
    test::FixedClock clock(test::localTimePoint(2024, 3, 7, 9, 5, 3, 7));
    const auto log = root.native("operator.log");
    setenv("VUSK_OPERATOR_LOG", log.c_str(), 1);
    ScriptedOperator op = ScriptedOperator::fromText("treatment: ok");
    FakeTreatmentDialog dialog;
    op.treatmentDialog(dialog);
    op.openClaimPage("http://h:1?name=%E9%99%88");
    unsetenv("VUSK_OPERATOR_LOG");
    const std::string text = test::readFile(log);
    const std::string state =
        R"("request":{"E_shbzh":"","E_SBKH":"","E_sfzh":"","E_RYZW":"","E_ryxm":"","E_ryxb":"","E_csrq":"",)"
        R"("E_ICKZT":"","E_yhmc":"","E_yhkh":"","E_result":"","GRZHYE":"","M_fjxx":"","JBJGDM":"","JSJGDM":"",)"
        R"("DWMC":"","DWDM":"","KHYH":"","YHZH":"","JYXK":"","WXYY":"","CBRQ":"","CBZT":"","YBSF":"","DYLB":"",)"
        R"("insuranceTypes":["A","B"],"selectedType":0,"categories":[{"text":"11^a","checked":true}],)"
        R"("diseases":[{"text":"J00^x","checked":true},{"text":"J01^y","checked":false}],"visitLines":[]})";
    const std::string time = R"({"time":"2024-03-07 09:05:03.007",)";
    EXPECT_EQ(text, time + R"("kind":"treatment",)" + state + R"(,"answer":"shown"})" "\n" + time +
                        R"("kind":"treatment",)" + state + R"(,"answer":"ok"})" "\n" + time +
                        R"("kind":"claim-page","request":{"url":"http://h:1?name=%E9%99%88"},"answer":"shown"})" "\n");
}

}  // namespace
}  // namespace vusk::ui
