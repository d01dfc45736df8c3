/*
 * Fixes the exact text given by formatNumber for a pattern and by formatGeneral without one, and
 * which texts isNumberPattern accepts as patterns. The cases are tables of input and expected
 * text, so a change in rounding, sign or grouping shows up as a differing row.
 */
#include "platform/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/encoding.h"

namespace vusk::platform {
namespace {

TEST(NumberFormat, PatternsRoundHalfAwayFromZeroOnTheDecimalValue) {
    struct Case {
        const char* pattern;
        double value;
        const char* text;
    };
    // A "0" holds its place and a "#" drops out when it has nothing to show: 2 gives "2" with
    // "0.##" but "2.0" with "0.0#", and 0.5 gives ".50" with "#.00". The decimal point goes too
    // when no digit follows it.
    const Case cases[] = {
        {"0.00", 0.125, "0.13"},    // printf gives 0.12 (exact binary tie, to even)
        {"0.00", -1.125, "-1.13"},
        {"0.00", 1.005, "1.01"},    // binary 1.00499999999999989...
        {"0.00", 2.675, "2.68"},
        {"0.00", 0.009, "0.01"},
        {"0.00", 0.004, "0.00"},
        {"0.00", -0.004, "0.00"},   // rounds to zero: no sign
        {"0.00", 0.005, "0.01"},
        {"0.00", 9.995, "10.00"},
        {"0.00", 0, "0.00"},
        {"0.00", 12.5, "12.50"},
        {"0.00", 1e-300, "0.00"},
        {"0.00", 123456789012.345, "123456789012.35"},
        {"0.00", 1e20, "100000000000000000000.00"},
        {"#,##0.00", 1234567.891, "1,234,567.89"},
        {"#,##0.00", 999.999, "1,000.00"},
        {"#,##0.00", -1234.5, "-1,234.50"},
        {"#,##0.00", 0.5, "0.50"},
        {"#.00", 0.5, ".50"},
        {"0", 2.5, "3"},
        {"0", -2.5, "-3"},
        {"000", 7, "007"},
        {"0.##", 1.5, "1.5"},
        {"0.##", 2, "2"},
        {"0.0#", 2, "2.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " " + std::to_string(c.value));
        EXPECT_EQ(formatNumber(c.pattern, c.value), c.text);
    }
    // Text around the placeholders is copied into the result.
    EXPECT_EQ(formatNumber(utf8ToGbk("合计0.00元"), 3), utf8ToGbk("合计3.00元"));
    // Values that are not finite ignore the pattern and give a word, with a sign for minus
    // infinity.
    EXPECT_EQ(formatNumber("0.00", std::numeric_limits<double>::quiet_NaN()), "NAN");
    EXPECT_EQ(formatNumber("0.00", -std::numeric_limits<double>::infinity()), "-INF");
}

TEST(NumberFormat, TellsPatternsFromOtherTexts) {
    for (const char* good : {"0.00", "#,##0.00", "0", "#", ".00", "0.##", "x0.00y"}) {
        EXPECT_TRUE(isNumberPattern(good)) << good;
    }
    // Refused are texts without a placeholder, a section mark, a second point, a comma after the
    // point, a blank between digits, and quotes.
    for (const char* bad : {"", "abc", "0.00;-0.00", "0.0.0", "0.0,0", "0 0", "\"x\"0", "0.00'"}) {
        EXPECT_FALSE(isNumberPattern(bad)) << bad;
    }
    // A GBK trail byte is never taken for a placeholder or a section mark.
    EXPECT_TRUE(isNumberPattern(utf8ToGbk("金额0.00元")));
}

TEST(NumberFormat, GeneralFormKeepsFifteenSignificantDigits) {
    struct Case {
        double value;
        const char* text;
    };
    // 0.1 + 0.2 is 0.30000000000000004 as a double, and fifteen digits bring it back to "0.3". The
    // exponent form is used at 1E15 and at 1E-5, while 123456789012345 and 0.00012 are written
    // out.
    const Case cases[] = {
        {0, "0"},         {12.5, "12.5"},   {-3, "-3"},          {0.1 + 0.2, "0.3"},
        {0.00012, "0.00012"}, {1e-5, "1E-5"}, {1e15, "1E15"},    {123456789012345, "123456789012345"},
        {1.0 / 3, "0.333333333333333"},    {-2.5e-7, "-2.5E-7"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatGeneral(c.value), c.text) << c.text;
    EXPECT_EQ(formatGeneral(std::numeric_limits<double>::infinity()), "INF");
}

}  // namespace
}  // namespace vusk::platform
