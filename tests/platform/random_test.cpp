/*
 * Checks that randomBelow stays from 0 to one below its range and reaches each value of a small
 * range.
 */
#include "platform/random.h"

#include <gtest/gtest.h>

#include <set>

namespace vusk::platform {
namespace {

TEST(Random, DrawsStayInRangeAndCoverIt) {
    randomize();
    std::set<std::int64_t> seen;
    for (int i = 0; i < 2000; ++i) {
        std::int64_t r = randomBelow(10);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 10);
        seen.insert(r);
    }
    // With even draws, missing one of ten values in 2000 tries is practically impossible.
    EXPECT_EQ(seen.size(), 10u);
    std::int64_t big = randomBelow(999999);
    EXPECT_GE(big, 0);
    EXPECT_LT(big, 999999);
    // A range of 1 or less gives 0.
    for (std::int64_t range : {1, 0, -5}) EXPECT_EQ(randomBelow(range), 0) << range;
}

}  // namespace
}  // namespace vusk::platform
