/*
 * Checks which Operator currentOperator() returns: one set for testing comes first, then a script
 * named by VUSK_OPERATOR_SCRIPT, then one made by the default factory, and last an operator that
 * declines. The choice is process-wide state, so the fixture's TearDown clears all three settings.
 * Tests tell the operators apart by address, by type or by the answers they give.
 */
#include "ui/current_operator.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/error.h"
#include "support/temp_root.h"
#include "ui/scripted/scripted_operator.h"

namespace vusk::ui {
namespace {

// Each test leaves the process-wide choice as it found it: nothing set.
class OperatorSelection : public ::testing::Test {
protected:
    void TearDown() override {
        setOperatorForTesting(nullptr);
        setDefaultOperatorFactory({});
        unsetenv("VUSK_OPERATOR_SCRIPT");
    }
    vusk::test::TempRoot root_;
};

// Stands in for the Qt operator; tells which one answered.
class FixedOperator : public Operator {
protected:
    // Yes differs from the No that the fallback operator gives to a YesNo box, and the input query
    // below confirms where the fallback declines. Either call therefore shows which operator
    // answered.
    Answer showMessageBox(const MessageBoxRequest&) override { return Answer::Yes; }
    std::optional<std::string> showInputQuery(const InputQueryRequest& r) override { return r.value; }
    void showVideoForm(const VideoFormRequest&) override {}
    ModalResult showReasonDialog(const ReasonDialogRequest&) override { return ModalResult::Cancel; }
    void showCredentialDialog(const CredentialDialogRequest&) override {}
    std::optional<std::string> showCodeEntry(const CodeEntryRequest&) override { return std::nullopt; }
    void showReportPreview(const ReportPreviewRequest&) override {}
    bool showPrintDialog(const PrintDialogRequest&) override { return false; }
    Modeless showWaitSplash(const WaitSplashRequest&) override { return {}; }
    Modeless showBusyCursor(const BusyCursorRequest&) override { return {}; }
    bool showTreatmentDialog(const TreatmentDialogRequest&) override { return false; }
    void showClaimPage(const ClaimPageRequest&) override {}
};

TEST_F(OperatorSelection, TestOperatorBeatsScriptAndDefault) {
    const auto script = root_.native("script.txt");
    vusk::test::writeFile(script, "message: ok\n");
    // setenv copies the string, so neither the path nor a temporary has to outlive the call. The
    // last argument, 1, replaces a value that is already set.
    setenv("VUSK_OPERATOR_SCRIPT", script.c_str(), 1);
    setDefaultOperatorFactory([] { return std::make_unique<FixedOperator>(); });
    auto mine = std::make_shared<ScriptedOperator>();
    setOperatorForTesting(mine);
    EXPECT_EQ(&currentOperator(), mine.get());

    setOperatorForTesting(nullptr);
    // The script is still set and takes over. The local shared_ptr keeps the old operator alive,
    // so its address cannot be reused by the new one and the comparison means something.
    EXPECT_NE(&currentOperator(), mine.get());
}

TEST_F(OperatorSelection, ScriptFileBeatsDefaultAndIsConsumedAcrossCalls) {
    const auto first = root_.native("first.txt");
    const auto second = root_.native("second.txt");
    // Two answers for three questions: the third call below finds the script used up and gets
    // Cancel. If the file were read again on each currentOperator() call, the third answer would
    // be Ok as well.
    vusk::test::writeFile(first, "message: ok\nmessage: ok\n");
    vusk::test::writeFile(second, "message: yes\n");
    setDefaultOperatorFactory([] { return std::make_unique<FixedOperator>(); });

    setenv("VUSK_OPERATOR_SCRIPT", first.c_str(), 1);
    EXPECT_EQ(currentOperator().messageBox("t", "c", Buttons::OkCancel, Icon::None), Answer::Ok);
    EXPECT_EQ(currentOperator().messageBox("t", "c", Buttons::OkCancel, Icon::None), Answer::Ok);
    EXPECT_EQ(currentOperator().messageBox("t", "c", Buttons::OkCancel, Icon::None),
              Answer::Cancel);

    // A changed path loads the new script in place of the used-up one.
    setenv("VUSK_OPERATOR_SCRIPT", second.c_str(), 1);
    EXPECT_EQ(currentOperator().messageBox("t", "c", Buttons::YesNo, Icon::None), Answer::Yes);
    auto* scripted = dynamic_cast<ScriptedOperator*>(&currentOperator());
    ASSERT_NE(scripted, nullptr);
    // Only the one box answered from the second script is counted; the three shown under the first
    // script are not carried over.
    EXPECT_EQ(scripted->shown().size(), 1u);
}

TEST_F(OperatorSelection, UnreadableScriptFileIsAnError) {
    setenv("VUSK_OPERATOR_SCRIPT", root_.native("missing.txt").c_str(), 1);
    // A script that was asked for but cannot be read throws, rather than falling back to an
    // operator that declines everything.
    EXPECT_THROW(currentOperator(), Error);
}

TEST_F(OperatorSelection, DefaultFactoryElseSilentOperator) {
    std::string value = "v";
    // With neither script nor factory set, the query reports a cancel and the message box below
    // answers No.
    EXPECT_FALSE(currentOperator().InputQueryBox("c", "p", value));
    EXPECT_EQ(currentOperator().messageBox("t", "c", Buttons::YesNo, Icon::None), Answer::No);

    int made = 0;
    // The factory is set after the fallback operator has already answered, and it still takes
    // effect on the next call.
    setDefaultOperatorFactory([&made] {
        ++made;
        return std::make_unique<FixedOperator>();
    });
    EXPECT_EQ(currentOperator().messageBox("t", "c", Buttons::YesNo, Icon::None), Answer::Yes);
    EXPECT_TRUE(currentOperator().InputQueryBox("c", "p", value));
    EXPECT_EQ(made, 1);  // made once, then kept

    setenv("VUSK_OPERATOR_SCRIPT", "", 1);  // set but empty: not a script
    EXPECT_EQ(currentOperator().messageBox("t", "c", Buttons::YesNo, Icon::None), Answer::Yes);
}

}  // namespace
}  // namespace vusk::ui
