#include "ui/scripted/scripted_operator.h"

#include <gtest/gtest.h>

#include "platform/encoding.h"
#include "platform/error.h"

namespace vusk::ui {
namespace {

std::string gbk(const char* utf8) { return platform::utf8ToGbk(utf8); }

TEST(ScriptedOperator, AnswersInOrderAndRecordsEveryDialog) {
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

    std::string value = "old";
    EXPECT_TRUE(op.inputQuery(gbk("人脸识别"), gbk("请输入密码"), value));
    EXPECT_EQ(value, gbk("张三 01"));

    EXPECT_EQ(op.messageBox("a", "b", Buttons::YesNo, Icon::Question), Answer::No);

    value = "kept";
    EXPECT_FALSE(op.inputQuery("c", "p", value));
    EXPECT_EQ(value, "kept");
    EXPECT_TRUE(op.inputQuery("c", "p", value));
    EXPECT_EQ(value, "cancel");
    value = "offered";
    EXPECT_TRUE(op.inputQuery("c", "p", value));
    EXPECT_EQ(value, "offered");
    EXPECT_TRUE(op.inputQuery("c", "p", value));
    EXPECT_EQ(value, "");
    EXPECT_EQ(op.messageBox("q", "t", Buttons::YesNo, Icon::Question), Answer::Yes);
    EXPECT_EQ(op.remainingAnswers(), 0u);

    ASSERT_EQ(op.shown().size(), 8u);
    const ShownDialog& first = op.shown()[0];
    EXPECT_EQ(first.kind, DialogKind::Message);
    EXPECT_EQ(first.caption, gbk("提示"));
    EXPECT_EQ(first.text, gbk("实名认证成功"));
    EXPECT_EQ(first.buttons, Buttons::Ok);
    EXPECT_EQ(first.icon, Icon::Information);
    const ShownDialog& second = op.shown()[1];
    EXPECT_EQ(second.kind, DialogKind::Input);
    EXPECT_EQ(second.caption, gbk("人脸识别"));
    EXPECT_EQ(second.text, gbk("请输入密码"));
    EXPECT_TRUE(second.masked);
    EXPECT_EQ(second.offeredValue, "old");
    EXPECT_FALSE(op.shown()[3].masked);
}

TEST(ScriptedOperator, UsedUpScriptClosesEveryDialog) {
    ScriptedOperator op;
    std::string value = "unchanged";
    EXPECT_FALSE(op.inputQuery("c", "p", value));
    EXPECT_EQ(value, "unchanged");
    EXPECT_EQ(op.messageBox("t", "c", Buttons::OkCancel, Icon::None), Answer::Cancel);
    EXPECT_EQ(op.messageBox("t", "c", Buttons::YesNo, Icon::None), Answer::No);
    EXPECT_EQ(op.messageBox("t", "c", Buttons::Ok, Icon::Error), Answer::Ok);
    EXPECT_EQ(op.shown().size(), 4u);
}

TEST(ScriptedOperator, DialogOutOfStepWithTheScriptThrowsAndKeepsTheAnswer) {
    ScriptedOperator op = ScriptedOperator::fromText("message: ok\nmessage: yes\n");
    std::string value;
    EXPECT_THROW(op.inputQuery("c", "p", value), Error);
    EXPECT_EQ(op.remainingAnswers(), 2u);
    EXPECT_EQ(op.messageBox("t", "c", Buttons::OkCancel, Icon::None), Answer::Ok);
    // "yes" is not a button of an OK/Cancel box.
    EXPECT_THROW(op.messageBox("t", "c", Buttons::OkCancel, Icon::None), Error);
    EXPECT_EQ(op.remainingAnswers(), 1u);
    EXPECT_EQ(op.shown().size(), 3u);
}

TEST(ScriptedOperator, TypedTextIsCutAtTheEditBoxLimit) {
    std::string script = "input: ";
    for (int i = 0; i < 300; ++i) script += "汉";
    ScriptedOperator op = ScriptedOperator::fromText(script);
    std::string value;
    ASSERT_TRUE(op.inputQuery("c", "p", value));
    EXPECT_EQ(value.size(), 2u * 255u);  // 255 double-byte characters
}

TEST(OperatorScript, RejectsLinesItDoesNotUnderstand) {
    for (const char* bad : {"message: maybe", "choose 2", "dance: now", "input: 1\nmessage:"}) {
        EXPECT_THROW(parseOperatorScript(bad), Error) << bad;
    }
    try {
        parseOperatorScript("message: ok\n\nmesage: ok\n");
        FAIL();
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("line 3"), std::string::npos) << e.what();
    }
}

TEST(ScriptedOperator, SetScriptReplacesTheAnswersAndKeepsTheRecord) {
    ScriptedOperator op = ScriptedOperator::fromText("message: cancel\nmessage: cancel\n");
    op.messageBox("t", "c", Buttons::OkCancel, Icon::None);
    op.setScript("message: ok\n");
    EXPECT_EQ(op.messageBox("t", "c", Buttons::OkCancel, Icon::None), Answer::Ok);
    EXPECT_EQ(op.shown().size(), 2u);
}

}  // namespace
}  // namespace vusk::ui
