/*
 * Checks text functions that work on GBK bytes but must move by whole characters. In GBK the
 * second byte of a character can equal an ASCII letter or separator, so a plain byte search would
 * cut characters apart or match inside them. Most tests therefore place such a character next to
 * the real ASCII one. Positions from the searches are byte offsets, while leftChars, midChars and
 * charCount count characters.
 */
#include "platform/gbk_text.h"

#include <gtest/gtest.h>

#include "platform/encoding.h"

namespace vusk::platform::gbk {
namespace {

// GBK extension characters whose trail byte is an ASCII character of markup
// or a letter: they must never be seen as that ASCII character.
const std::string kBar = "\x81\x7C";        // trail "|"
const std::string kBackslash = "\x95\x5C";  // trail "\"
const std::string kCaret = "\x81\x5E";      // trail "^"
const std::string kAt = "\x81\x40";         // trail "@"
const std::string kLetterA = "\x81\x41";    // trail "A"
const std::string kLetterz = "\x81\x7A";    // trail "z"

TEST(GbkText, CharLength) {
    EXPECT_EQ(charLength(kBar, 0), 2u);
    EXPECT_EQ(charLength("a", 0), 1u);
    EXPECT_EQ(charLength("\x81", 0), 1u);    // lone lead byte at the end
    // "<" is 0x3C, below the lowest GBK trail byte 0x40, so the lead byte stands alone and the "<"
    // is seen as itself.
    EXPECT_EQ(charLength("\x81<", 0), 1u);   // no trail byte: markup stays markup
    // 0x80 is not a lead byte here, although 0x41 could be a trail byte.
    EXPECT_EQ(charLength("\x80\x41", 0), 1u);
}

TEST(GbkText, SplitStepsOverTrailBytes) {
    struct Case {
        std::string text;
        char separator;
        std::vector<std::string> parts;
    };
    // There is one part more than there are separators, so empty text gives one empty part and a
    // separator at the end gives an empty last part.
    const Case cases[] = {
        {"a|b||c", '|', {"a", "b", "", "c"}},
        {"", '|', {""}},
        {"a|", '|', {"a", ""}},
        {kBar + "|" + kBar, '|', {kBar, kBar}},
        {"x" + kBackslash + "\\y", '\\', {"x" + kBackslash, "y"}},
        {kCaret + "^^" + kCaret, '^', {kCaret, "", kCaret}},
        {kAt + "@", '@', {kAt, ""}},
    };
    for (const Case& c : cases) EXPECT_EQ(split(c.text, c.separator), c.parts) << c.text;
}

TEST(GbkText, FindStepsOverTrailBytes) {
    EXPECT_EQ(find(kBar + "a|", '|'), 3u);
    EXPECT_EQ(find(kBar, '|'), std::string::npos);
    // Byte 1 is the character's own trail "^". A byte search would report 1, a match that starts
    // inside the character.
    EXPECT_EQ(find(kCaret + "^^x", "^^"), 2u);
    EXPECT_EQ(find(kLetterA + "A", "A"), 2u);
    EXPECT_EQ(find("abc", ""), 0u);
    // A start beyond the end of the text finds nothing.
    EXPECT_EQ(find("abc", "x", 5), std::string::npos);
    // The needle's lead byte must not match a lead byte followed by another trail.
    EXPECT_EQ(find("\x81\x41", std::string("\x81")), std::string::npos);
    // Two bytes of "xx" and two of the character come first; its trail "A" at 3 must not match.
    EXPECT_EQ(ifind("xx" + kLetterA + "a", "A"), 4u);
    EXPECT_EQ(ifind("Queryfacedetectionresult", "queryFaceDetectionResult"), 0u);
    EXPECT_EQ(ifind(kLetterz, "Z"), std::string::npos);
}

TEST(GbkText, CaseFoldLeavesDoubleByteCharactersAlone) {
    EXPECT_EQ(toUpperAscii("ab" + kLetterz + "c"), "AB" + kLetterz + "C");
    EXPECT_EQ(toLowerAscii("AB" + kLetterA + "C"), "ab" + kLetterA + "c");
    EXPECT_TRUE(iequals("TRUE", "true"));
    // The trail bytes are "A" and "a", but the pairs are two different characters, so ignoring
    // case must not make them equal.
    EXPECT_FALSE(iequals(kLetterA, "\x81\x61"));
    EXPECT_FALSE(iequals("abc", "ab"));
    EXPECT_TRUE(istartsWith("HTTP://x", "http://"));
    // Text shorter than the prefix is no match.
    EXPECT_FALSE(istartsWith("ht", "http"));
}

TEST(GbkText, Replace) {
    EXPECT_EQ(replaceAll("<ErrCode>0<ErrCode>0", "<ErrCode>0", "<ErrCode>1"), "<ErrCode>1<ErrCode>1");
    // Matches are taken from the left and do not overlap: the first two letters become "b" and the
    // last one stays.
    EXPECT_EQ(replaceAll("aaa", "aa", "b"), "ba");
    // An empty needle changes nothing, although find reports it at 0.
    EXPECT_EQ(replaceAll("abc", "", "x"), "abc");
    EXPECT_EQ(replaceAll(kBackslash + "\\", "\\", "/"), kBackslash + "/");
    EXPECT_EQ(ireplaceAll("x/QueryFaceDetectionResult", "queryfacedetectionresult", "faceDetection"),
              "x/faceDetection");
}

TEST(GbkText, TrimCutAndBefore) {
    // Control characters such as 0x01 are trimmed along with blanks; the blank between the letters
    // stays.
    EXPECT_EQ(trim(" \t\r\n a b \x01"), "a b");
    EXPECT_EQ(trim("   "), "");
    EXPECT_EQ(trim(kAt + " "), kAt);
    std::string name = utf8ToGbk("张三") + "ab";
    EXPECT_EQ(leftChars(name, 1), utf8ToGbk("张"));
    EXPECT_EQ(leftChars(name, 3), utf8ToGbk("张三") + "a");
    EXPECT_EQ(leftChars(name, 10), name);
    // Positions start at 0. The name has four characters in six bytes; a length past the end is
    // cut to what is there, and a start at the end gives empty text.
    EXPECT_EQ(midChars(name, 1, 2), utf8ToGbk("三") + "a");
    EXPECT_EQ(midChars(name, 3, 5), "b");
    EXPECT_EQ(midChars(name, 4, 1), "");
    EXPECT_EQ(charCount(name), 4u);
    EXPECT_EQ(charCount("\x81"), 1u);  // a lone lead byte counts alone
    EXPECT_EQ(before(kCaret + "^x", '^'), kCaret);
}

TEST(GbkText, ByteCutsLeaveOutASplitCharacter) {
    const std::string text = "a" + utf8ToGbk("张三") + "b";  // a 张 三 b: 1 + 2 + 2 + 1 bytes
    struct Case {
        size_t bytes;
        std::string left, right;
    };
    // With 4 bytes the left cut would end after the lead byte of the second double-byte character,
    // so it gives 3 bytes. The right cut would begin at the trail byte of the first, so it also
    // gives 3. The result may be shorter than asked, never longer.
    const Case cases[] = {
        {0, "", ""},
        {1, "a", "b"},
        {2, "a", "b"},                                   // 张's lead byte, 三's trail byte left out
        {3, "a" + utf8ToGbk("张"), utf8ToGbk("三") + "b"},
        {4, "a" + utf8ToGbk("张"), utf8ToGbk("三") + "b"},
        {6, text, text},
        {9, text, text},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(leftBytes(text, c.bytes), c.left) << c.bytes;
        EXPECT_EQ(rightBytes(text, c.bytes), c.right) << c.bytes;
    }
    // Without the separator the whole text comes back.
    EXPECT_EQ(before("abc", '^'), "abc");
}

}  // namespace
}  // namespace vusk::platform::gbk
