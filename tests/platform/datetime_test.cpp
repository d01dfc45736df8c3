/*
 * Checks conversion between calendar parts and a day count whose zero is 1899-12-30, the
 * formatting of both, and the clock behind the "now" functions. Expected values are written out as
 * numbers, so encoding and decoding are each held to a fixed result and not merely to each other.
 * The clock and the date settings are shared by the whole process, so a test that replaces the
 * clock must put it back.
 */
#include "platform/datetime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>

#include "platform/error.h"

namespace vusk::platform {
namespace {

// The time defaults to midnight, so a date alone stands for a whole day number.
DateTimeParts parts(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    DateTimeParts p;
    p.year = y, p.month = mo, p.day = d, p.hour = h, p.minute = mi, p.second = s, p.millisecond = ms;
    return p;
}

void expectParts(const DateTimeParts& got, const DateTimeParts& want) {
    EXPECT_EQ(got.year, want.year);
    EXPECT_EQ(got.month, want.month);
    EXPECT_EQ(got.day, want.day);
    EXPECT_EQ(got.hour, want.hour);
    EXPECT_EQ(got.minute, want.minute);
    EXPECT_EQ(got.second, want.second);
    EXPECT_EQ(got.millisecond, want.millisecond);
}

TEST(DateTime, EncodesAndDecodesAcrossTheEpoch) {
    struct Case {
        DateTimeParts parts;
        double value;
    };
    // The integer part counts days and the fraction is the time of day. 1900-03-01 is 61: 2 for
    // January 1, plus 31 and 28 days. In -1.25 the day is -1 and the time is 0.25 * 24 = 6 hours,
    // not 18.
    const Case cases[] = {
        {parts(1899, 12, 30), 0},
        {parts(1899, 12, 31), 1},
        {parts(1899, 1, 1), -363},
        {parts(1899, 12, 29, 6), -1.25},  // negative: the fraction's magnitude is the time
        {parts(1900, 3, 1), 61},          // 1900 is no leap year
        {parts(2000, 2, 29), 36585},
        {parts(2023, 8, 16, 14, 30, 5), 45154 + (14 * 3600 + 30 * 60 + 5) / 86400.0},
        {parts(1, 1, 1), -693593},
        {parts(9999, 12, 31, 23, 59, 59, 999), 2958465 + 86399999 / 86400000.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        TDateTime encoded = 0;
        ASSERT_TRUE(tryEncodeDateTime(c.parts, encoded));
        // A tolerance of 1e-9 days is under 0.1 ms, finer than the smallest part stored.
        EXPECT_NEAR(encoded, c.value, 1e-9);
        // Decodes the table's value, not the encoded one, so an encoding error cannot hide a
        // decoding error.
        expectParts(decodeDateTime(c.value), c.parts);
    }
    EXPECT_EQ(encodeDate(2024, 2, 29), 45351);
}

TEST(DateTime, RejectsImpossibleDates) {
    TDateTime out = 0;
    // Each entry breaks one limit: a day past its month's end, a month, year, hour or minute out
    // of range, or 1000 milliseconds.
    const DateTimeParts bad[] = {
        parts(2023, 2, 29), parts(1900, 2, 29), parts(2023, 13, 1), parts(2023, 0, 1), parts(2023, 4, 31),
        parts(0, 1, 1),     parts(10000, 1, 1), parts(2023, 1, 1, 24), parts(2023, 1, 1, 0, 60),
        parts(2023, 1, 1, 0, 0, 0, 1000),
    };
    for (const DateTimeParts& p : bad) EXPECT_FALSE(tryEncodeDateTime(p, out)) << p.year << "-" << p.month;
    // The throwing form, in contrast to the one above that reports failure by its return value.
    EXPECT_THROW(encodeDate(2023, 2, 30), Error);
    EXPECT_TRUE(isValidDate(2024, 2, 29));
    // A value out of the calendar decodes to something without crashing.
    decodeDateTime(NAN);
    // Far beyond what an integer day count can hold; the result is ignored, as only a normal
    // return matters.
    decodeDateTime(1e300);
    // Rounding up to the next whole day carries into the date.
    expectParts(decodeDateTime(45154.9999999999), parts(2023, 8, 17));
}

TEST(DateTime, FormatsWithThePlatformPatterns) {
    struct Case {
        const char* pattern;
        DateTimeParts parts;
        const char* text;
    };
    // The number of pattern letters sets a minimum width, not a maximum: 5 ms under z, zz and zzz
    // gives 5, 05 and 005, while 123 ms under zz stays 123.
    const Case cases[] = {
        {"yyyymmdd", parts(2023, 8, 6, 14, 30, 5), "20230806"},
        {"yyyymmddhhnnss", parts(2023, 8, 16, 4, 3, 5), "20230816040305"},
        {"hh:nn:ss.zzz", parts(1899, 12, 30, 8, 30, 0, 7), "08:30:00.007"},
        {"hh:mm:ss.zzz", parts(1899, 12, 30, 8, 30, 0, 0), "08:30:00.000"},  // mm after hh is minutes
        {"hhnnsszz", parts(2023, 1, 1, 9, 5, 7, 5), "09050705"},               // at least two digits
        {"hhnnsszz", parts(2023, 1, 1, 9, 5, 7, 123), "090507123"},
        {"hhnnssz", parts(2023, 1, 1, 9, 5, 7, 5), "0905075"},
        {"yyyy-mm-dd", parts(2023, 8, 16), "2023-08-16"},
        {"yyyy/m/d h:nn:ss", parts(2023, 8, 6, 7, 3, 9), "2023/8/6 7:03:09"},
        {"yy", parts(2005, 1, 1), "05"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatDateTime(c.pattern, c.parts), c.text) << c.pattern;
    // The overload that takes a day count must agree with the one that takes parts.
    EXPECT_EQ(formatDateTime("yyyymmddhhnnss", 45154 + (14 * 3600 + 30 * 60 + 5) / 86400.0), "20230816143005");
    // A GBK character whose trail byte is a pattern letter ("\xB0" "d") is copied whole.
    EXPECT_EQ(formatDateTime("yyyy\xB0" "d" "dd", parts(2023, 8, 6)), "2023\xB0" "d" "06");
}

TEST(DateTime, TestClockReplacesTheWallClock) {
    std::tm tm{};
    // tm counts years from 1900 and months from 0, so 7 is August.
    tm.tm_year = 2023 - 1900, tm.tm_mon = 7, tm.tm_mday = 16, tm.tm_hour = 14, tm.tm_min = 30, tm.tm_sec = 5;
    // A negative flag lets mktime work out whether daylight saving time applies. Since mktime
    // reads the fields as local time, localNow() must give back the same wall time in whatever
    // zone the test runs.
    tm.tm_isdst = -1;
    // time_t carries whole seconds here, so the milliseconds are added afterwards.
    auto fixed = std::chrono::system_clock::from_time_t(std::mktime(&tm)) + std::chrono::milliseconds(250);
    setClockForTesting([fixed] { return fixed; });
    expectParts(localNow(), parts(2023, 8, 16, 14, 30, 5, 250));
    EXPECT_EQ(todayDate(), encodeDate(2023, 8, 16));
    EXPECT_EQ(formatDateTime("yyyymmddhhnnsszzz", nowDateTime()), "20230816143005250");
    // An empty function brings back the real clock. The checks above are EXPECTs, which do not end
    // the test when they fail, so this line is still reached.
    setClockForTesting({});
    // The fixed clock stood at August 16, before this bound, so passing shows that it is no longer
    // used.
    EXPECT_GT(nowDateTime(), encodeDate(2023, 8, 17));
}

TEST(DateTime, ProcessDateSettingsStartAsTheWindowsDefault) {
    DateFormatSettings& settings = processDateSettings();
    // Same address: callers share one object, and a change made through one reference is seen
    // through the others.
    EXPECT_EQ(&settings, &processDateSettings());
    EXPECT_EQ(settings.dateSeparator, '/');
}

}  // namespace
}  // namespace vusk::platform
