// ZeroStreak: whether the last n inputs were all zero, where a running sum keeps a residue.
#include <gtest/gtest.h>

#include "blocks/running_sum.hpp"
#include "blocks/zero_streak.hpp"

namespace tolvane {
namespace {

TEST(ZeroStreak, CoversAWindowOnlyOnceEveryNonZeroInputHasLeftIt) {
    ZeroStreak z;
    EXPECT_FALSE(z.zeros_cover(1));  // no input yet is no window of zeros
    z.push(false);
    z.push(true);
    z.push(true);
    EXPECT_TRUE(z.zeros_cover(2));
    EXPECT_FALSE(z.zeros_cover(3));  // the non-zero input is still among the last three
    z.push(false);
    EXPECT_FALSE(z.zeros_cover(1));
}

// The case the streak is for: a window sum of values that are all gone keeps a residue.
TEST(ZeroStreak, SeesTheZerosThatARunningSumMisses) {
    WindowSum sum(3, WindowSum::kNeverRecomputed);
    ZeroStreak z;
    for (double x : {237.96, 544.23, 369.96, 0.0, 0.0, 0.0}) {
        sum.push(x);
        z.push(x == 0.0);
    }
    EXPECT_NE(sum.sum(), 0.0);  // the three volumes in, then out one by one, leave 5.7e-14
    EXPECT_TRUE(z.zeros_cover(3));
}

}  // namespace
}  // namespace tolvane
