/*
 * Pins down the scripted operator, which answers dialogs from the lines of a script and keeps a
 * record of each one shown. The script is UTF-8 text, while texts go in and out of the operator in
 * GBK. Answers are used strictly in order: a line that does not fit the dialog throws and stays in
 * place, and a used-up script closes dialogs the negative way. The last tests follow the records
 * into a log file named by an environment variable, one JSON object to a line.
 */
#include "ui/scripted/scripted_operator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "platform/encoding.h"
#include "platform/error.h"
#include "support/clock_fixture.h"
#include "support/temp_root.h"

namespace vusk::ui {
namespace {

std::string gbk(const char* utf8) { return platform::utf8ToGbk(utf8); }

TEST(ScriptedOperator, AnswersInOrderAndRecordsEveryDialog) {
    // Mixes in what the parser has to put up with: a comment, a blank line, a carriage return and
    // a capitalised keyword. Eight answers remain.
    ScriptedOperator op = ScriptedOperator::fromText(
        "# face check\n"
        "message: OK\r\n"
        "\n"
        "input: 张三 01\n"
        "message: no\n"
        "input: cancel\n"
        "input: \"cancel\"\n"
        "input: keep\n"
        "input: \"\"\n"
        "message: yes\n");

    EXPECT_EQ(op.messageBox(gbk("实名认证成功"), gbk("提示"), Buttons::Ok, Icon::Information),
              Answer::Ok);

    // The string goes in as the offered text and is replaced only when the box is confirmed.
    std::string value = "old";
    EXPECT_TRUE(op.InputQueryBox(gbk("人脸识别"), gbk("请输入密码"), value));
    EXPECT_EQ(value, gbk("张三 01"));

    EXPECT_EQ(op.messageBox("a", "b", Buttons::YesNo, Icon::Question), Answer::No);

    // Without quotes, cancel is the command and must leave the text alone. The next line has it in
    // quotes and types the word instead.
    value = "kept";
    EXPECT_FALSE(op.InputQueryBox("c", "p", value));
    EXPECT_EQ(value, "kept");
    EXPECT_TRUE(op.InputQueryBox("c", "p", value));
    EXPECT_EQ(value, "cancel");
    // "keep" confirms the offered text unchanged, while the empty quotes after it confirm an
    // emptied field.
    value = "offered";
    EXPECT_TRUE(op.InputQueryBox("c", "p", value));
    EXPECT_EQ(value, "offered");
    EXPECT_TRUE(op.InputQueryBox("c", "p", value));
    EXPECT_EQ(value, "");
    EXPECT_EQ(op.messageBox("q", "t", Buttons::YesNo, Icon::Question), Answer::Yes);
    EXPECT_EQ(op.remainingAnswers(), 0u);

    ASSERT_EQ(op.shown().size(), 8u);
    EXPECT_EQ(op.shown()[0].kind(), "message");
    const auto& first = std::get<MessageBoxRequest>(op.shown()[0].request);
    EXPECT_EQ(first.caption, gbk("提示"));
    EXPECT_EQ(first.text, gbk("实名认证成功"));
    EXPECT_EQ(first.buttons, Buttons::Ok);
    EXPECT_EQ(first.icon, Icon::Information);
    EXPECT_EQ(op.shown()[1].kind(), "input");
    const auto& second = std::get<InputQueryRequest>(op.shown()[1].request);
    EXPECT_EQ(second.caption, gbk("人脸识别"));
    EXPECT_EQ(second.prompt, gbk("请输入密码"));
    // The call passes no flag for masking, so the operator works it out itself; the plain "p" box
    // further down must come out unmasked.
    EXPECT_TRUE(second.masked);
    // The record holds the text that was offered, not the one typed over it.
    EXPECT_EQ(second.value, "old");
    EXPECT_FALSE(std::get<InputQueryRequest>(op.shown()[3].request).masked);

    // The answers in the script's words.
    std::vector<std::string> answers;
    for (const ShownDialog& d : op.shown()) answers.push_back(d.answer);
    // Typed text is recorded in quotes and commands without, so a typed "cancel" can be told from
    // a cancelled box.
    EXPECT_EQ(answers, (std::vector<std::string>{"ok", "\"" + gbk("张三 01") + "\"", "no", "cancel",
                                                  "\"cancel\"", "keep", "\"\"", "yes"}));
}

TEST(ScriptedOperator, UsedUpScriptClosesEveryDialog) {
    ScriptedOperator op;
    std::string value = "unchanged";
    EXPECT_FALSE(op.InputQueryBox("c", "p", value));
    EXPECT_EQ(value, "unchanged");
    // The button depends on the box: Cancel for OK/Cancel, No for Yes/No, and Ok where there is no
    // other.
    EXPECT_EQ(op.messageBox("t", "c", Buttons::OkCancel, Icon::None), Answer::Cancel);
    EXPECT_EQ(op.messageBox("t", "c", Buttons::YesNo, Icon::None), Answer::No);
    EXPECT_EQ(op.messageBox("t", "c", Buttons::Ok, Icon::Error), Answer::Ok);
    ASSERT_EQ(op.shown().size(), 4u);
    EXPECT_EQ(op.shown()[0].answer, "cancel");
    EXPECT_EQ(op.shown()[2].answer, "no");
}

TEST(ScriptedOperator, CodeEntryScansTheTextOrIsCancelledAndCancelsOnceUsedUp) {
    // Quotes keep the blanks around 45, which would otherwise be trimmed. The keyword and the
    // cancel command are accepted in any letter case.
    ScriptedOperator op = ScriptedOperator::fromText("scan: QR123\nscan: \" 45 \"\nSCAN: Cancel\nscan: 张三\n");
    const std::string caption = platform::utf8ToGbk("电子社保卡扫码");
    EXPECT_EQ(op.codeEntry(caption), "QR123");
    EXPECT_EQ(op.codeEntry(caption), " 45 ");
    EXPECT_EQ(op.codeEntry(caption), std::nullopt);
    EXPECT_EQ(op.codeEntry(caption), platform::utf8ToGbk("张三"));
    EXPECT_EQ(op.codeEntry(caption), std::nullopt) << "a used-up script cancels";
    ASSERT_EQ(op.shown().size(), 5u);
    EXPECT_EQ(op.shown()[0].kind(), "scan");
    EXPECT_EQ(std::get<CodeEntryRequest>(op.shown()[0].request).caption, caption);
    EXPECT_EQ(op.shown()[1].answer, "\" 45 \"");
    EXPECT_EQ(op.shown()[2].answer, "cancel");
    std::string value;
    // A scan line does not serve an input box, although both carry text.
    EXPECT_THROW(ScriptedOperator::fromText("scan: x\n").InputQueryBox("c", "p", value), Error);
}

TEST(ScriptedOperator, DialogOutOfStepWithTheScriptThrowsAndKeepsTheAnswer) {
    ScriptedOperator op = ScriptedOperator::fromText("message: ok\nmessage: yes\n");
    std::string value;
    // The script's next line is for a message box. The call fails without using it up, so the
    // right dialog can still take it.
    EXPECT_THROW(op.InputQueryBox("c", "p", value), Error);
    EXPECT_EQ(op.remainingAnswers(), 2u);
    EXPECT_EQ(op.messageBox("t", "c", Buttons::OkCancel, Icon::None), Answer::Ok);
    // "yes" is not a button of an OK/Cancel box.
    EXPECT_THROW(op.messageBox("t", "c", Buttons::OkCancel, Icon::None), Error);
    EXPECT_EQ(op.remainingAnswers(), 1u);
    // Dialogs that failed to get an answer are recorded too, so the record shows where script and
    // program parted.
    ASSERT_EQ(op.shown().size(), 3u);
    EXPECT_EQ(op.shown()[0].answer, "");  // out of step: no answer given
    EXPECT_EQ(op.shown()[1].answer, "ok");
}

TEST(ScriptedOperator, TypedTextIsCutAtTheEditBoxLimit) {
    std::string script = "input: ";
    for (int i = 0; i < 300; ++i) script += "汉";
    ScriptedOperator op = ScriptedOperator::fromText(script);
    std::string value;
    ASSERT_TRUE(op.InputQueryBox("c", "p", value));
    // The limit counts characters, not bytes: of 300 typed, 255 remain, and at two GBK bytes each
    // they make 510 bytes.
    EXPECT_EQ(value.size(), 2u * 255u);  // 255 double-byte characters
}

TEST(OperatorScript, RejectsLinesItDoesNotUnderstand) {
    // In the last text the first line is fine and the second has no answer: one bad line is enough
    // to refuse the whole script.
    for (const char* bad : {"message: maybe", "choose 2", "dance: now", "input: 1\nmessage:"}) {
        EXPECT_THROW(parseOperatorScript(bad), Error) << bad;
    }
    try {
        parseOperatorScript("message: ok\n\nmesage: ok\n");
        // Reached only if the parser accepts the misspelt keyword.
        FAIL();
    } catch (const Error& e) {
        // The blank line counts, so the number matches what an editor shows for the script.
        EXPECT_NE(std::string(e.what()).find("line 3"), std::string::npos) << e.what();
    }
}

TEST(ScriptedOperator, SetScriptReplacesTheAnswersAndKeepsTheRecord) {
    // The first cancel is used and the second is dropped by setScript, or the next box would
    // answer Cancel.
    ScriptedOperator op = ScriptedOperator::fromText("message: cancel\nmessage: cancel\n");
    op.messageBox("t", "c", Buttons::OkCancel, Icon::None);
    op.setScript("message: ok\n");
    EXPECT_EQ(op.messageBox("t", "c", Buttons::OkCancel, Icon::None), Answer::Ok);
    EXPECT_EQ(op.shown().size(), 2u);
}


TEST(ScriptedOperator, ModelessViewsTakeNoAnswerAndRecordTheirShowingAndClosing) {
    ScriptedOperator op = ScriptedOperator::fromText("message: ok\n");
    {
        // Each view closes when its object goes out of scope. The cursor is closed by hand first,
        // so its record precedes that of the splash, which the end of the block closes.
        Modeless splash = op.waitSplash(gbk("请稍候... ..."));
        Modeless cursor = op.busyCursor();
        EXPECT_EQ(op.messageBox("t", "c", Buttons::Ok, Icon::None), Answer::Ok);
        cursor.close();
        // A second close must not add another record; the five entries expected below depend on
        // it.
        cursor.close();  // closed once
    }
    EXPECT_EQ(op.remainingAnswers(), 0u);
    std::vector<std::string> seen;
    for (const ShownDialog& d : op.shown()) seen.push_back(std::string(d.kind()) + " " + d.answer);
    EXPECT_EQ(seen, (std::vector<std::string>{"wait-splash shown", "busy-cursor shown", "message ok",
                                              "busy-cursor closed", "wait-splash closed"}));
    // The closing record carries the caption too, so it can be matched with its showing.
    EXPECT_EQ(std::get<WaitSplashRequest>(op.shown()[4].request).caption, gbk("请稍候... ..."));
}

TEST(OperatorLog, EveryRecordIsAppendedAsOneUtf8JsonLine) {
    test::TempRoot root;
    // Stops the clock so that the whole log can be compared as text; the last argument, 7
    // milliseconds, appears as .007.
    test::FixedClock clock(test::localTimePoint(2024, 3, 7, 9, 5, 3, 7));
    const auto log = root.native("operator.log");
    // Text already in the file must survive, which shows that records are appended and the file is
    // not started anew.
    test::writeFile(log, "earlier line\n");
    setenv("VUSK_OPERATOR_LOG", log.c_str(), 1);

    ScriptedOperator op = ScriptedOperator::fromText("message: yes\ninput: 张三\n");
    op.messageBox(gbk("是否\"继续\"？\r\n\t完"), gbk("提示"), Buttons::YesNo, Icon::Question);
    std::string value = "x";
    op.InputQueryBox(gbk("读卡"), gbk("请刷卡"), value);
    op.waitSplash(gbk("请稍候")).close();
    op.messageBox("t", "c", Buttons::OkCancel, Icon::Warning);  // script used up
    // The same operator goes on without the variable and its next box must not be logged, so the
    // setting has to be looked up anew for each record.
    unsetenv("VUSK_OPERATOR_LOG");
    op.messageBox("not", "logged", Buttons::Ok, Icon::None);

    const std::string time = R"({"time":"2024-03-07 09:05:03.007",)";
    // Backslashes in these raw strings are literal: the line break and tab of the message must
    // arrive as escapes, or one record would spread over several lines. Texts given in GBK must
    // come out as UTF-8. The modeless splash yields two lines, one for showing and one for
    // closing.
    EXPECT_EQ(test::readFile(log),
              "earlier line\n" + time +
                  R"("kind":"message","request":{"text":"是否\"继续\"？\r\n\t完","caption":"提示",)"
                  R"("buttons":"yes-no","icon":"question"},"answer":"yes"})" "\n" +
                  time + R"("kind":"input","request":{"caption":"读卡","prompt":"请刷卡","masked":true,)"
                  R"("value":"x"},"answer":"\"张三\""})" "\n" +
                  time + R"("kind":"wait-splash","request":{"caption":"请稍候"},"answer":"shown"})" "\n" +
                  time + R"("kind":"wait-splash","request":{"caption":"请稍候"},"answer":"closed"})" "\n" +
                  time + R"("kind":"message","request":{"text":"t","caption":"c","buttons":"ok-cancel",)"
                  R"("icon":"warning"},"answer":"cancel"})" "\n");
}

TEST(OperatorLog, ALogThatCannotBeWrittenLeavesTheAnswer) {
    test::TempRoot root;
    // A folder cannot be opened for writing, so every attempt to log fails. The operator must
    // still answer and keep its own record.
    setenv("VUSK_OPERATOR_LOG", root.path().c_str(), 1);  // a folder
    ScriptedOperator op = ScriptedOperator::fromText("message: yes\n");
    EXPECT_EQ(op.messageBox("t", "c", Buttons::YesNo, Icon::None), Answer::Yes);
    EXPECT_EQ(op.shown().size(), 1u);
    unsetenv("VUSK_OPERATOR_LOG");
}

}  // namespace
}  // namespace vusk::ui
