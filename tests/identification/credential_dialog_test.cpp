/*
 * Drives the credential selection dialog without a screen. A test constructs the dialog with a
 * preset, fires Timer1Timer to apply it, clicks items and buttons, and then reads the outcome or
 * passes the closed dialog to credentialChoice, which turns the selection into card type, read
 * type and data. FakeActions stands in for scanning, voucher calls and PIN change and logs them,
 * while a scripted operator answers input boxes. The list file in a temporary root shows when a
 * selection was saved.
 */
#include "identification/credential_dialog.h"

#include <gtest/gtest.h>

#include "core/settings.h"
#include "identification/credential_choice.h"
#include "platform/encoding.h"
#include "support/temp_root.h"
#include "ui/scripted/scripted_operator.h"

namespace vusk::identification {
namespace {

std::string gbk(const char* utf8) { return platform::utf8ToGbk(utf8); }

// Records what the dialog started and answers as a test sets.
struct FakeActions : CredentialActions {
    // The default scan fails with a non-zero code, so the preset test can show that the dialog
    // confirms without judging the answer.
    std::string scanAnswer = "-1^^abandoned";
    std::string voucherAnswer = "0^^{}";
    int pinResult = 0;
    std::vector<std::string> calls;
    std::vector<std::string> messages;

    std::string scanSocialCardQr() override {
        calls.push_back("scan");
        return scanAnswer;
    }
    std::string nationEcCall(int mode) override {
        calls.push_back("voucher " + std::to_string(mode));
        return voucherAnswer;
    }
    int changeCardPin(std::string& reason) override {
        calls.push_back("pin");
        // The reason is filled in even when the result is 0, so a dialog that reported it after a
        // success would be noticed.
        reason = "card locked";
        return pinResult;
    }
    void showMessage(const std::string& text) override { messages.push_back(text); }
};

class CredentialDialogTest : public ::testing::Test {
protected:
    void TearDown() override { core::mutableSettingsForTesting() = core::TSettings(); }
    std::string listFile() const { return root_.native("list.file").string(); }
    std::string listFileText() const {
        // The marker keeps a file that was never written apart from an empty one.
        return std::filesystem::exists(listFile()) ? test::readFile(listFile()) : "(none)";
    }

    test::TempRoot root_;
    FakeActions actions_;
    ui::ScriptedOperator operator_;
};

TEST_F(CredentialDialogTest, TimerAppliesThePreset) {
    struct Case {
        int preset;
        int selected;
        CredentialDialog::Outcome outcome;
        std::vector<std::string> calls;
        bool editsEnabled;
        const char* listFile;
    };
    using O = CredentialDialog::Outcome;
    // Presets 1 to 4 run their action and confirm at once, and -1 confirms item 0. Other values
    // below 1 select item 0 and leave the dialog open; 5 and above select item 5, so 9 behaves
    // like 5. Confirming items 2 to 4 writes no list file, while items 0 and 1 do.
    const Case cases[] = {
        {0, 0, O::Open, {}, false, "(none)"},
        {-5, 0, O::Open, {}, false, "(none)"},
        {-1, 0, O::Ok, {}, false, "0\r\n"},
        {1, 1, O::Ok, {"scan"}, false, "1\r\n"},      // an abandoned scan still confirms
        {2, 2, O::Ok, {"voucher 0"}, false, "(none)"},
        {3, 3, O::Ok, {"voucher 1"}, false, "(none)"},
        {4, 4, O::Ok, {"voucher 2"}, false, "(none)"},
        {5, 5, O::Open, {}, true, "(none)"},
        {9, 5, O::Open, {}, true, "(none)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset);
        // The cases share one file and one call log, so both are cleared or an earlier case would
        // show through.
        std::filesystem::remove(listFile());
        actions_.calls.clear();
        CredentialDialog dialog(actions_, c.preset, listFile());
        EXPECT_EQ(dialog.selectedIndex(), -1);
        dialog.Timer1Timer();
        // If the second tick were not ignored, preset 1 would log "scan" twice.
        dialog.Timer1Timer();  // one shot
        EXPECT_EQ(dialog.selectedIndex(), c.selected);
        EXPECT_EQ(dialog.outcome(), c.outcome);
        EXPECT_EQ(actions_.calls, c.calls);
        EXPECT_EQ(dialog.editsEnabled(), c.editsEnabled);
        EXPECT_EQ(listFileText(), c.listFile);
        if (c.selected >= 1 && c.selected <= 4) {
            // The answer is kept whole, with its code and carets.
            EXPECT_EQ(dialog.userId(), c.selected == 1 ? actions_.scanAnswer : actions_.voucherAnswer);
        }
    }
}

TEST_F(CredentialDialogTest, EachItemGivesItsCardTypeReadTypeAndData) {
    struct Case {
        int index;
        const char* DKLX;
        int readType;
        std::string data;
        bool clearsPin;
    };
    // Items 2 to 4 share read type 9 and differ in card type; only item 4 also clears the PIN. The
    // data of items 1 to 4 is the complete coded answer, code included.
    const Case cases[] = {
        {0, "1", 8, "", false},
        {1, "1", 4, "0^^QR-TEXT", false},
        {2, "5", 9, "0^^{\"v\":1}", false},
        {3, "6", 9, "0^^{\"v\":1}", false},
        {4, "7", 9, "0^^{\"v\":1}", true},
        {5, "3", 7, "110101201801011234", false},
    };
    actions_.scanAnswer = "0^^QR-TEXT";
    actions_.voucherAnswer = "0^^{\"v\":1}";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        CredentialDialog dialog(actions_, 0, listFile());
        // Preset 0 selects item 0 and stays open, so each case can then click its own item.
        dialog.Timer1Timer();
        dialog.Rg_cardtypeClick(c.index);
        // The number is set after the click because selecting item 5 empties the edits.
        if (c.index == 5) dialog.setUserId("110101201801011234");
        dialog.Btn_okClick();
        const auto choice = credentialChoice(dialog, operator_);
        ASSERT_TRUE(choice);
        EXPECT_EQ(choice->DKLX, c.DKLX);
        EXPECT_EQ(choice->readType, c.readType);
        EXPECT_EQ(choice->data, c.data);
        EXPECT_EQ(choice->clearsPin, c.clearsPin);
        EXPECT_EQ(choice->typedIdentity, c.index == 5);
    }
}

TEST_F(CredentialDialogTest, TypedNumberGivesPoolingAreaAndName) {
    core::mutableSettingsForTesting().HomeRegionCode = "440100";
    struct Case {
        const char* number;
        bool testMode;
        const char* script;
        const char* TCDQDM;
    };
    // Outside test mode a full number takes the home region. In test mode an input box offers the
    // first six digits, 110101, and the operator's entry replaces them. A five-character number
    // gives an empty code in both modes.
    const Case cases[] = {
        {"110101201801011234", false, "", "440100"},
        {"11010", false, "", ""},
        {"110101201801011234", true, "input: 120000\n", "120000"},
        {"110101201801011234", true, "input: cancel\n", "110101"},  // the offered value stays
        {"11010", true, "", ""},                                  // too short: no box
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.number) + (c.testMode ? " test mode" : ""));
        core::mutableSettingsForTesting().TestMode = c.testMode;
        // The script holds the operator's answers, one for each expected box; an empty script
        // stands for no box at all.
        ui::ScriptedOperator op = ui::ScriptedOperator::fromText(c.script);
        CredentialDialog dialog(actions_, 9, listFile());
        dialog.Timer1Timer();
        dialog.setUserId("stale");
        dialog.Rg_cardtypeClick(5);  // already selected: nothing is cleared
        EXPECT_EQ(dialog.userId(), "stale");
        dialog.setUserId(c.number);
        dialog.setPersonName(gbk("张三"));
        dialog.Btn_okClick();
        EXPECT_EQ(listFileText(), "5\r\n");
        const auto choice = credentialChoice(dialog, op);
        ASSERT_TRUE(choice);
        EXPECT_EQ(choice->TCDQDM, c.TCDQDM);
        EXPECT_EQ(choice->RYXM, gbk("张三"));
        EXPECT_EQ(choice->data, c.number);
        // Each case with a script must have shown exactly one box, and the others none.
        ASSERT_EQ(op.shown().size(), c.script[0] ? 1u : 0u);
        if (!op.shown().empty()) {
            // std::get throws if the recorded request is of another kind, so this also checks that
            // the box was an input query.
            const auto& box = std::get<ui::InputQueryRequest>(op.shown()[0].request);
            EXPECT_EQ(box.caption, "TCDQDM");
            EXPECT_EQ(box.value, "110101");
        }
    }
}

TEST_F(CredentialDialogTest, SelectingTheTypedNumberClearsAndEnablesTheEdits) {
    CredentialDialog dialog(actions_, 0, listFile());
    dialog.Timer1Timer();
    // Set while item 0 is selected, so the later click on item 5 is a real change and has
    // something to clear.
    dialog.setUserId("x");
    dialog.setPersonName("y");
    dialog.Rg_cardtypeClick(5);
    EXPECT_TRUE(dialog.editsEnabled());
    EXPECT_EQ(dialog.userId(), "");
    EXPECT_EQ(dialog.personName(), "");
    dialog.Rg_cardtypeClick(0);
    EXPECT_FALSE(dialog.editsEnabled());
}

TEST_F(CredentialDialogTest, ChangePinOnlyForTheSocialSecurityCard) {
    CredentialDialog dialog(actions_, 5, listFile());
    dialog.Timer1Timer();
    dialog.Btn_changePWDClick();
    // With item 5 selected the click only shows a message; no PIN action is started.
    EXPECT_TRUE(actions_.calls.empty());
    dialog.Rg_cardtypeClick(0);
    dialog.Btn_changePWDClick();
    // The first click on item 0 ran with result 0 and the second runs with -3, which gives one
    // success message and one failure message.
    actions_.pinResult = -3;
    dialog.Btn_changePWDClick();
    EXPECT_EQ(actions_.calls, (std::vector<std::string>{"pin", "pin"}));
    EXPECT_EQ(actions_.messages, (std::vector<std::string>{gbk("目前只适用新社会保障卡密码修改!"), gbk("密码修改成功"),
                                                           gbk("密码修改失败,失败原因:") + "card locked"}));
    // None of the three clicks closes the dialog.
    EXPECT_EQ(dialog.outcome(), CredentialDialog::Outcome::Open);
}

TEST_F(CredentialDialogTest, CancelOkBeforeTheTimerAndAnUnwritableListFile) {
    CredentialDialog cancelled(actions_, 5, listFile());
    cancelled.Timer1Timer();
    cancelled.setUserId("110101201801011234");
    cancelled.cancel();
    cancelled.Btn_okClick();  // closed already
    EXPECT_EQ(cancelled.outcome(), CredentialDialog::Outcome::Cancel);
    // OK after a cancel neither changes the outcome nor saves the selection.
    EXPECT_EQ(listFileText(), "(none)");

    CredentialDialog early(actions_, -1, listFile());
    early.Btn_okClick();
    early.Timer1Timer();  // the dialog has closed: the preset does not run
    EXPECT_EQ(early.outcome(), CredentialDialog::Outcome::Ok);
    // OK came before any item was selected, so there is an Ok outcome but no choice to return.
    EXPECT_FALSE(credentialChoice(early, operator_));

    // A directory occupies the list file's path, so writing there fails; the confirmation must
    // still go through.
    std::filesystem::create_directory(listFile() + ".d");
    CredentialDialog unwritable(actions_, -1, listFile() + ".d");
    unwritable.Timer1Timer();
    EXPECT_EQ(unwritable.outcome(), CredentialDialog::Outcome::Ok);
}

TEST(CredentialDialogTexts, CaptionCarriesTheVersionAndItemsTheirBlanks) {
    EXPECT_EQ(CredentialDialog::captionText(), gbk("就医凭证类型选择[1.1.2023.816]"));
    const auto& items = CredentialDialog::items();
    // The comparison is exact in GBK, so the run of 17 blanks and the full-width brackets count.
    EXPECT_EQ(items[1], gbk("[&2]电子社保卡") + std::string(17, ' ') + gbk("（电子社保卡扫码）"));
    // Here the opening bracket is full-width and the closing one is ASCII; evening them out would
    // change the bytes.
    EXPECT_EQ(items[5], gbk("[&6]证件号码") + std::string(5, ' ') + gbk("（如果是儿童，年龄必须小于18个月)"));
}

}  // namespace
}  // namespace vusk::identification
