/*
 * Checks the conversions between single values and their message text, without any XML around
 * them. The writers append to a string the caller owns. The integer and date parsers return false
 * for bad text, while the float parser falls back to 0.
 */
#include "messages/xml_values.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/temp_root.h"

namespace vusk::messages {
namespace {

using platform::encodeDate;

class XmlValuesTest : public ::testing::Test {
    test::TempRoot root_;
};

// appendFloat adds to the end of out, so a fresh string is used to get one number alone.
std::string floatText(double v) {
    std::string out;
    appendFloat(out, v);
    return out;
}

std::string dateText(double v) {
    std::string out;
    appendDate(out, v);
    return out;
}

TEST_F(XmlValuesTest, FloatGeneralFormat) {
    // At most 15 significant digits are kept, so 0.1 + 0.2 gives 0.3. Exponent form starts at 1E15
    // and below 0.0001: 0.0001 stays plain while 0.000099 becomes 9.9E-5.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {12.5, "12.5"},        {100, "100"},          {-3, "-3"},
        {0.00012, "0.00012"},  {0.00001, "1E-5"},     {1E15, "1E15"},
        {0.5, "0.5"},          {1234.5, "1234.5"},    {999999999999999.0, "999999999999999"},
        {0.1 + 0.2, "0.3"},    {1.0 / 3, "0.333333333333333"}, {-2.5E-7, "-2.5E-7"},
        {1.23456789012345678E20, "1.23456789012346E20"}, {0.001, "0.001"}, {0.0001, "0.0001"}, {0.000099, "9.9E-5"},
        {99999999999999.99, "100000000000000"},  // 16 digits round up to 15
        {9.999999999999999E15, "1E16"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(floatText(c.value), c.text) << c.value;
    }
}

TEST_F(XmlValuesTest, DateForms) {
    platform::TDateTime withTime = 0;
    ASSERT_TRUE(platform::tryEncodeDateTime({2023, 8, 16, 14, 30, 5, 0}, withTime));
    // A time without a day has 0 as its date part, which selects the form with colons;
    // parseDateText does not read that form back.
    platform::TDateTime timeOnly = 0;
    ASSERT_TRUE(platform::tryEncodeTime(8, 30, 0, 0, timeOnly));
    EXPECT_EQ(dateText(encodeDate(2023, 8, 16)), "20230816");
    EXPECT_EQ(dateText(withTime), "20230816143005");
    EXPECT_EQ(dateText(timeOnly), "08:30:00.000");
    EXPECT_EQ(dateText(encodeDate(1899, 1, 1)), "18990101");  // before the epoch (negative value)
}

TEST_F(XmlValuesTest, IntegerText) {
    std::int32_t v = 7;
    EXPECT_TRUE(parseInt32("-2147483648", v));
    EXPECT_EQ(v, INT32_MIN);
    EXPECT_TRUE(parseInt32("+42", v));
    EXPECT_EQ(v, 42);
    // Blanks are refused here, although parseFloatOrZero accepts them around a number.
    for (const char* bad : {"", "+", "-", "2147483648", "12a", " 1", "1 ", "+-1", "0x10", "1.0"})
        EXPECT_FALSE(parseInt32(bad, v)) << bad;
}

TEST_F(XmlValuesTest, FloatText) {
    EXPECT_DOUBLE_EQ(parseFloatOrZero("12.5"), 12.5);
    EXPECT_DOUBLE_EQ(parseFloatOrZero("-1.5e3"), -1500);
    EXPECT_DOUBLE_EQ(parseFloatOrZero("+.5"), 0.5);
    EXPECT_DOUBLE_EQ(parseFloatOrZero("1E-5"), 1E-5);
    EXPECT_DOUBLE_EQ(parseFloatOrZero(" 3 "), 3);
    // Overflow, as in 1e999, and trailing text both give 0, so the caller cannot tell them from a
    // real 0.
    for (const char* bad : {"abc", "", ".", "1,5", "1e", "inf", "nan", "1e999", "1.2.3", "0x1p3"})
        EXPECT_EQ(parseFloatOrZero(bad), 0.0) << bad;
}

TEST_F(XmlValuesTest, DateText) {
    platform::TDateTime withTime = 0, v = 0;
    ASSERT_TRUE(platform::tryEncodeDateTime({2023, 8, 16, 14, 30, 5, 0}, withTime));
    // Missing minutes and seconds count as 0: 2023081614 means 14:00:00, which is 1805 seconds
    // before withTime.
    const struct {
        const char* text;
        double expected;
    } good[] = {
        {"", encodeDate(1899, 1, 1)},
        {"20230816", encodeDate(2023, 8, 16)},
        {"20230816143005", withTime},
        {"20230816143005999", withTime},  // past the 14th character ignored
        {"2023081614", withTime - (30 * 60 + 5) / 86400.0},
    };
    for (const auto& c : good) {
        ASSERT_TRUE(parseDateText(c.text, v)) << c.text;
        EXPECT_NEAR(v, c.expected, 1e-9) << c.text;
    }
    // Eight digits are not enough by themselves: month 13, 30 February and year 0 are refused, and
    // so is hour 25 in the longer form.
    for (const char* bad : {"2023-08-16", "08:30:00.000", "20231316", "20230230", "2023", "abcdefgh",
                            "20230816250000", "00000101"})
        EXPECT_FALSE(parseDateText(bad, v)) << bad;
}

TEST_F(XmlValuesTest, EscapingAndLineBreaks) {
    std::string out;
    appendEscaped(out, "A&B<C>\"'");
    EXPECT_EQ(out, "A&amp;B&lt;C&gt;&quot;&apos;");
    out.clear();
    // A CR LF pair counts as one break and is not doubled, while a lone CR or LF becomes a pair.
    appendEscaped(out, "a\nb\r\nc\rd");
    EXPECT_EQ(out, "a\r\nb\r\nc\r\nd");
}

}  // namespace
}  // namespace vusk::messages
