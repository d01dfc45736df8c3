#include "platform/encoding.h"

#include <gtest/gtest.h>

namespace vusk::platform {
namespace {

TEST(Encoding, RoundTrips) {
    const std::string utf8Texts[] = {
        "", "plain ASCII", "医疗机构代码不能为空", "结算处|收费员^^0", "€", "\xE4\xB8\x82",  // U+4E02, a GBK extension character
    };
    for (const std::string& utf8 : utf8Texts) {
        std::string gbk = utf8ToGbk(utf8);
        EXPECT_EQ(gbkToUtf8(gbk), utf8);
        EXPECT_EQ(utf16ToGbk(gbkToUtf16(gbk)), gbk);
        EXPECT_EQ(utf16ToUtf8(utf8ToUtf16(utf8)), utf8);
    }
    EXPECT_EQ(utf8ToGbk("张三"), "\xD5\xC5\xC8\xFD");
    EXPECT_EQ(utf8ToGbk("\xE4\xB8\x82"), "\x81\x40");  // trail byte "@"
    EXPECT_EQ(gbkToUtf16("A\xD5\xC5"), u"A张");
}

TEST(Encoding, UnmappableAndMalformedInputBecomeQuestionMarks) {
    struct Case {
        std::string utf8, gbk;
    };
    const Case toGbk[] = {
        {"a\xF0\x9F\x98\x80z", "a?z"},       // emoji: no GBK form, one "?" for the character
        {"a\x80z", "a?z"},                   // stray continuation byte
        {"a\xE4\xB8z", "a?z"},               // sequence cut short: the next character survives
        {"\xE4\xB8", "?"},                   // cut short at the end
        {"\xFF\xFE", "??"},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const Case& c : toGbk) EXPECT_EQ(utf8ToGbk(c.utf8), c.gbk) << c.utf8;

    const Case toUtf8[] = {
        {"a?", "a\xD5"},        // lone lead byte at the end
        {"?<x", "\x81<x"},      // lead byte without a trail byte: the markup byte survives
        {"?", "\xFF"},
        // After a pair iconv cannot read, its trail byte leads the next
        // character, which takes the ASCII letter behind it as its trail.
        {"?\xE9\xA4\xAB\xE5\x95\x8A" "bc", "\xFE\xF0" "a" "\xB0\xA1" "bc"},
        {"\xE5\xBC\xA0\xE4\xB8\x89" "ABC\xE6\x9D\x8E" "D\xE2\x82\xAC", "\xD5\xC5\xC8\xFD" "ABC\xC0\xEE" "D\x80"},
    };
    for (const Case& c : toUtf8) EXPECT_EQ(gbkToUtf8(c.gbk), c.utf8) << c.gbk;
    EXPECT_EQ(gbkToUtf16("\xD5"), u"?");
    EXPECT_EQ(utf16ToGbk(u"\xD800x"), "?x");  // unpaired surrogate
    EXPECT_EQ(codePointToGbk(U'A'), "A");
    EXPECT_EQ(codePointToGbk(U'张'), "\xD5\xC5");
    EXPECT_EQ(codePointToGbk(U'\U0001F600'), "?");
    EXPECT_EQ(codePointToGbk(0x110000), "?");
}

TEST(Encoding, MacroConvertsOnce) {
    const std::string& first = VUSK_GBK("提示");
    EXPECT_EQ(first, "\xCC\xE1\xCA\xBE");
}

}  // namespace
}  // namespace vusk::platform
