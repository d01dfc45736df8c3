/*
 * Checks how a birth date is taken from an identity number of 15 or 18 characters, and that other
 * lengths and impossible dates give the current time.
 */
#include "identification/birth_date.h"

#include <gtest/gtest.h>

#include "support/clock_fixture.h"

namespace vusk::identification {
namespace {

TEST(BirthDateFromIdNumber, ReadsFifteenAndEighteenCharactersElseNow) {
    // The clock is frozen before now is read; otherwise the fallback cases would compare two
    // different moments.
    test::FixedClock clock(test::localTimePoint(2025, 6, 1, 9, 30));
    const platform::TDateTime now = platform::nowDateTime();
    // With 18 characters the date is characters 7 to 14: 440106 19800215 004X gives 15 February
    // 1980.
    const std::pair<const char*, platform::TDateTime> cases[] = {
        {"44010619800215004X", platform::encodeDate(1980, 2, 15)},
        {"440106800215001", platform::encodeDate(1980, 2, 15)},   // "19" + characters 7-8
        {"440106000229001", now},                                 // 1900 was no leap year
        {"44010620000229004X", platform::encodeDate(2000, 2, 29)},
        {"4401062000022900", now},                                // 16 characters
        {"44010619801315004X", now},                              // month 13
        {"4401061980-215004X", now},                              // not a number
        {"", now},
    };
    for (const auto& [id, expected] : cases) EXPECT_EQ(BirthDateFromIdNumber(id), expected) << id;
}

}  // namespace
}  // namespace vusk::identification
