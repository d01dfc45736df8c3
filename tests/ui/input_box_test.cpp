#include "ui/input_box.h"

#include <gtest/gtest.h>

#include "platform/encoding.h"

namespace vusk::ui {
namespace {

TEST(ShouldMaskInput, SecretWordsFoundCharacterByCharacter) {
    struct Case {
        const char* utf8Prompt;
        bool masked;
    };
    const Case cases[] = {
        {"请刷卡", true},
        {"请输入密码：", true},
        {"操作员口令", true},
        {"请确认用户ID，可选择取消", false},
        {"", false},
        {"密", false},
        // A character whose trail byte is ASCII ("丂" is 81 40, "乗" 81 5C)
        // must not throw the search out of step.
        {"丂密码", true},
        {"乗请刷卡", true},
        // "懊苈搿" is B0 C3 DC C2 EB A1: its middle bytes spell "密码" (C3DC C2EB)
        // across character boundaries.
        {"懊苈搿", false},
        {"乗懊苈搿", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shouldMaskInput(platform::utf8ToGbk(c.utf8Prompt)), c.masked) << c.utf8Prompt;
    }
}

TEST(MulDiv, RoundsHalvesAwayFromZero) {
    struct Case {
        int a, b, c, result;
    };
    const Case cases[] = {
        {38, 7, 4, 67},  {50, 7, 4, 88}, {14, 13, 8, 23}, {8, 6, 4, 12},
        {-38, 7, 4, -67}, {38, -7, 4, -67}, {38, 7, -4, -67}, {-38, -7, 4, 67},
        {5, 1, 4, 1},    {1, 1, 4, 0},   {3, 1, 0, -1},
        {1 << 20, 1 << 20, 1 << 10, 1 << 30},  // the product exceeds 32 bits
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mulDiv(c.a, c.b, c.c), c.result) << c.a << "*" << c.b << "/" << c.c;
    }
}

TEST(DialogUnits, AverageWidthIsRoundedDown) {
    const DialogUnits units = dialogUnitsFromExtent(363, 16);  // 363 / 52 = 6.98
    EXPECT_EQ(units.cx, 6);
    EXPECT_EQ(units.cy, 16);
}

TEST(InputBoxLayout, GeometryFollowsTheDialogUnits) {
    // cx 7 makes several MulDiv results land on a half.
    const InputBoxLayout l = computeInputBoxLayout(7, 14, 16, 24);
    EXPECT_EQ(l.clientWidth, 315);
    EXPECT_EQ(l.label.left, 14);
    EXPECT_EQ(l.label.top, 14);
    EXPECT_EQ(l.label.width, 287);
    EXPECT_EQ(l.label.height, 16);
    EXPECT_EQ(l.edit.left, 14);
    EXPECT_EQ(l.edit.top, 14 + 16 + 5);
    EXPECT_EQ(l.edit.width, 287);
    EXPECT_EQ(l.edit.height, 24);
    EXPECT_EQ(l.okButton.left, 67);
    EXPECT_EQ(l.okButton.top, 35 + 24 + 15);
    EXPECT_EQ(l.okButton.width, 88);
    EXPECT_EQ(l.okButton.height, 25);
    EXPECT_EQ(l.cancelButton.left, 161);
    EXPECT_EQ(l.cancelButton.top, l.okButton.top);
    EXPECT_EQ(l.cancelButton.width, 88);
    EXPECT_EQ(l.cancelButton.height, 25);
    EXPECT_EQ(l.clientHeight, 74 + 25 + 13);
}

TEST(InputBoxLayout, TallerPromptPushesEverythingBelowDown) {
    const InputBoxLayout one = computeInputBoxLayout(6, 12, 16, 22);
    const InputBoxLayout three = computeInputBoxLayout(6, 12, 48, 22);
    EXPECT_EQ(three.edit.top - one.edit.top, 32);
    EXPECT_EQ(three.okButton.top - one.okButton.top, 32);
    EXPECT_EQ(three.clientHeight - one.clientHeight, 32);
    EXPECT_EQ(three.clientWidth, one.clientWidth);
}

}  // namespace
}  // namespace vusk::ui
