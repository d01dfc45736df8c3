/*
 * Checks how the scripted operator turns script lines into calls on a credential dialog and what
 * it records of them. Each case runs a script against a fake that logs the events it receives,
 * then compares this log with the expected events and the operator's records with the expected
 * answers. The fake keeps a reference to the same operator, because one of its items opens a
 * nested message box that takes the next script line. A second test feeds the parser alone with
 * lines it must refuse or accept.
 */
#include <gtest/gtest.h>

#include "platform/encoding.h"
#include "platform/error.h"
#include "ui/scripted/scripted_operator.h"

namespace vusk::ui {
namespace {

// Logs the events the scripted view hands it. Items 2-5 confirm themselves,
// item 2 after a nested box (as the QR scan dialog comes up inside the dialog).
class FakeCredentialDialog : public CredentialDialogController {
public:
    FakeCredentialDialog(Operator& op, int preset) : op_(op), preset_(preset) {}
    std::vector<std::string> events;

    const std::string& caption() const override { return caption_; }
    std::span<const std::string> itemTexts() const override { return {}; }
    int preset() const override { return preset_; }
    int selectedIndex() const override { return selected_; }
    // The edits belong to the last item, index 5, which a script calls item 6.
    bool editsEnabled() const override { return selected_ == 5; }
    const std::string& userId() const override { return userId_; }
    const std::string& personName() const override { return name_; }
    Outcome outcome() const override { return outcome_; }

    void Timer1Timer() override {
        events.push_back("timer");
        // A preset beyond the list is cut to the last item: 9 selects index 5. Both 0 and -1
        // select the first item.
        selected_ = preset_ > 0 ? std::min(preset_, 5) : 0;
        // Presets -1 and 1 to 4 confirm at once, so no script line may be used up. Presets 0 and 9
        // leave the dialog open for the script.
        if (preset_ == -1 || (preset_ >= 1 && preset_ <= 4)) outcome_ = Outcome::Ok;
    }
    void Rg_cardtypeClick(int index) override {
        events.push_back("select " + std::to_string(index));
        selected_ = index;
        // Runs while the operator is still working on the credential line, so the box must find
        // the line after it, not the same one again.
        if (index == 1) op_.messageBox("scan", "c", Buttons::Ok, Icon::None);
        // The first and the last item stay open after the click and need a separate confirmation,
        // hence the "ok" in their expected events.
        if (index >= 1 && index <= 4) outcome_ = Outcome::Ok;
    }
    // Stores the text first and logs what was stored.
    void setUserId(std::string text) override { events.push_back("id " + (userId_ = std::move(text))); }
    void setPersonName(std::string text) override { events.push_back("name " + (name_ = std::move(text))); }
    void Btn_okClick() override {
        events.push_back("ok");
        outcome_ = Outcome::Ok;
    }
    void Btn_changePWDClick() override { events.push_back("pin"); }
    void cancel() override {
        events.push_back("cancel");
        outcome_ = Outcome::Cancel;
    }

private:
    Operator& op_;
    int preset_;
    std::string caption_ = "c";
    // Nothing is selected until the timer event has run.
    int selected_ = -1;
    std::string userId_, name_;
    Outcome outcome_ = Outcome::Open;
};

std::vector<std::string> answers(const ScriptedOperator& op) {
    std::vector<std::string> out;
    for (const ShownDialog& d : op.shown()) out.push_back(std::string(d.kind()) + " " + d.answer);
    return out;
}

TEST(ScriptedCredentialDialog, LinesDriveTheDialogUntilItCloses) {
    struct Case {
        int preset;
        const char* script;
        std::vector<std::string> events;
        std::vector<std::string> records;
    };
    // Scripts are written in UTF-8, but the dialog and the records get GBK, so the expected name
    // is converted as well.
    const std::string name = platform::utf8ToGbk("张三");
    // Scripts count items from 1 and the dialog from 0: "credential: 6" arrives as "select 5".
    const Case cases[] = {
        {0, "credential: 1\n", {"timer", "select 0", "ok"}, {"credential 1"}},
        {9, "credential: pin\ncredential: 6 \"110101201801011234\" \"张三\"\n",
         {"timer", "pin", "select 5", "id 110101201801011234", "name " + name, "ok"},
         {"credential pin", "credential 6 \"110101201801011234\" \"" + name + "\""}},
        {0, "credential: 2\nmessage: ok\n", {"timer", "select 1"}, {"credential 2", "message ok"}},
        {9, "credential: ok\n", {"timer", "ok"}, {"credential ok"}},
        {0, "credential: CANCEL\n", {"timer", "cancel"}, {"credential cancel"}},
        {0, "", {"timer", "cancel"}, {"credential cancel"}},   // a used-up script cancels
        {-1, "", {"timer"}, {"credential preset"}},             // a preset that confirms takes no line
        {3, "message: ok\n", {"timer"}, {"credential preset"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        ScriptedOperator op = ScriptedOperator::fromText(c.script);
        FakeCredentialDialog dialog(op, c.preset);
        op.credentialDialog(dialog);
        EXPECT_EQ(dialog.events, c.events);
        EXPECT_EQ(answers(op), c.records);
        // Whatever the script says, the operator may not return while the dialog is still
        // undecided.
        EXPECT_NE(dialog.outcome(), CredentialDialogController::Outcome::Open);
    }
}

TEST(ScriptedCredentialDialog, RefusesAnswersItDoesNotUnderstand) {
    // Item numbers run from 1 to 6. Only item 6 takes texts, two at most and with closed quotes,
    // and nothing may follow a word such as ok.
    for (const char* bad : {"credential: 7", "credential: 0", "credential: 1 \"x\"", "credential: 6 \"x",
                            "credential: 6 \"a\" \"b\" \"c\"", "credential: ok now", "credential: yes"}) {
        EXPECT_THROW(parseOperatorScript(bad), Error) << bad;
    }
    // The texts may be left out, and letter case does not matter.
    for (const char* good : {"credential: 6", "credential: 6 \"110101201801011234\"", "credential: PIN"})
        EXPECT_NO_THROW(parseOperatorScript(good)) << good;
}

}  // namespace
}  // namespace vusk::ui
