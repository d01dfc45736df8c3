/*
 * Checks the text form in which a decimal code and a payload are joined by two carets.
 * splitCodedAnswer separates them, readCodeText turns the code into a number, applySignRule maps
 * that number to a result, and makeCodedAnswer builds the same form.
 */
#include "identification/coded_answer.h"

#include <gtest/gtest.h>

#include "platform/encoding.h"
#include "platform/error.h"

namespace vusk::identification {
namespace {

TEST(CodedAnswer, SplitsAtTheFirstCaretPairStandingAsCharacters) {
    struct Case {
        std::string text;
        bool found;
        std::string code, payload;
    };
    // The last text has three carets, but the first is the second byte of a GBK character, so the
    // pair starts at the third byte and the payload is x.
    const Case cases[] = {
        {"0^^{\"a\":1}", true, "0", "{\"a\":1}"},
        {"-1^^x^^y", true, "-1", "x^^y"},      // the payload keeps later carets
        {"5^^", true, "5", ""},
        {"^^abc", true, "", "abc"},
        {"12^3", false, "", ""},
        {"", false, "", ""},
        {"\x81^^^x", true, "\x81^", "x"},       // 0x81 0x5E is one character
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parts = splitCodedAnswer(c.text);
        ASSERT_EQ(parts.has_value(), c.found);
        // A text without a pair has no parts to compare.
        if (!parts) continue;
        EXPECT_EQ(parts->codeText, c.code);
        EXPECT_EQ(parts->payload, c.payload);
    }
}

TEST(CodedAnswer, CodeTextIsA32BitDecimal) {
    // Both ends of the 32-bit range are accepted, as are a plus sign and leading zeros.
    const std::pair<const char*, std::int32_t> valid[] = {
        {"0", 0}, {"-1", -1}, {"+7", 7}, {"2000", 2000}, {"2147483647", INT32_MAX}, {"-2147483648", INT32_MIN},
        {"007", 7}};
    for (const auto& [text, value] : valid) EXPECT_EQ(readCodeText(text), value) << text;
    // The twenty-digit text exceeds even 64 bits, so overflow has to be detected rather than
    // wrapped.
    for (const char* text : {"", "-", "+", "2147483648", "-2147483649", "99999999999999999999", "1a", " 1", "1 ",
                             "0x10", "+-1", "--1", "1.0"})
        EXPECT_THROW(readCodeText(text), Error) << text;
}

TEST(CodedAnswer, SignRuleMakesZeroSuccessAndEveryOtherCodeNegative) {
    // Positive codes are negated and negative ones kept, so INT32_MIN, which has no positive
    // counterpart, is never negated.
    const std::pair<std::int32_t, std::int32_t> rows[] = {
        {0, 1}, {5, -5}, {-7, -7}, {1, -1}, {2000, -2000}, {INT32_MAX, -INT32_MAX}, {INT32_MIN, INT32_MIN}};
    for (const auto& [code, result] : rows) EXPECT_EQ(applySignRule(code), result) << code;
}

TEST(CodedAnswer, MakeJoinsCodeAndPayload) {
    EXPECT_EQ(makeCodedAnswer("-8", VUSK_GBK("NationECCode.dll不存在")), "-8^^" + VUSK_GBK("NationECCode.dll不存在"));
}

}  // namespace
}  // namespace vusk::identification
