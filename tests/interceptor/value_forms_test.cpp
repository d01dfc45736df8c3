#include "interceptor/value_forms.h"

#include <gtest/gtest.h>

#include <chrono>

namespace vusk::interceptor {
namespace {

TEST(StoredNumber, FormatsWithAtMostFiveDecimals) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {12.5, "12.5"},       {3.0, "3"},          {25.0, "25"},          {0.0, "0"},
        {0.1234567, "0.12346"}, {0.123455, "0.12346"}, {-2.5, "-2.5"},    {-0.000001, "0"},
        {0.000006, "0.00001"}, {0.000004, "0"},    {99999.999996, "100000"}, {1234567.891, "1234567.891"},
        {0.1, "0.1"},         {1e20, "100000000000000000000"}, {-1.000005, "-1.00001"},
        // Every digit of the shortest form counts, beyond fifteen too.
        {1234567890123456.0, "1234567890123456"}, {123456789012.34567, "123456789012.34567"},
        {-1234567890123.456789, "-1234567890123.4568"}, {0.1 + 0.2, "0.3"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatStoredNumber(c.value), c.text) << c.value;
}

class StoredDateTime : public ::testing::Test {
protected:
    void SetUp() override {
        fixedNow = std::chrono::system_clock::now();
        platform::setClockForTesting([this] { return fixedNow; });
    }
    void TearDown() override { platform::setClockForTesting({}); }
    std::chrono::system_clock::time_point fixedNow;
};

TEST_F(StoredDateTime, ReadsTheStoredFormsAndFallsBackToNow) {
    const platform::TDateTime now = platform::nowDateTime();
    const platform::TDateTime march5 = platform::encodeDate(2024, 3, 5);
    const struct {
        const char* text;
        platform::TDateTime expected;
    } cases[] = {
        {"2024-03-05 00:00:00", march5},
        {"2024-03-05", march5},
        {"2024-03-05 14:30:15", march5 + (14 * 3600 + 30 * 60 + 15) / 86400.0},
        {"", now},
        // Only the stored form: no short month or day, no time without its seconds.
        {"2024-3-5", now},
        {"2024-03-5", now},
        {"2024-03-05 14:30", now},
        {"2024-03-05 14", now},
        {"2024-03-05 4:30:15", now},
        {"2024-03-05 ", now},
        {"2024/03/05", now},
        {"2024-02-30", now},
        {"2024-03-05x", now},
        {"2024-03-05 25:00:00", now},
        {"24-03-05", now},
    };
    for (const auto& c : cases) EXPECT_NEAR(ParseStoredDateTime(c.text), c.expected, 1e-9) << c.text;
}

TEST(StoredDay, KeepsOnlyTheDate) {
    const platform::TDateTime value = platform::encodeDate(2024, 3, 5) + 0.6;  // 14:24
    EXPECT_EQ(formatStoredDay(value), "2024-03-05");
}

}  // namespace
}  // namespace vusk::interceptor
