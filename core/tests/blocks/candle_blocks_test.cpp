// The bar history and the Heikin-Ashi candle against hand-computed values.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>

#include "blocks/bar_history.hpp"
#include "blocks/heikin_ashi.hpp"
#include "blocks/numeric.hpp"

namespace tolvane {
namespace {

Bar at(std::int64_t ts, double close) {
    Bar b;
    b.ts = ts;
    b.open = b.high = b.low = b.close = close;
    return b;
}

TEST(BarHistory, ReadyOnceNMinusOnePreviousBarsAreHeldThenKeepsTheLastNOldestFirst) {
    BarHistory<3> h;
    EXPECT_FALSE(h.push(at(1, 10)));
    EXPECT_FALSE(h.push(at(2, 11)));
    EXPECT_TRUE(h.push(at(3, 12)));
    EXPECT_EQ(h.bars()[0].ts, 1);
    EXPECT_EQ(h.bars()[2].close, 12);
    EXPECT_TRUE(h.push(at(4, 13)));
    EXPECT_EQ(h.bars()[0].ts, 2);
    EXPECT_EQ(h.bars()[1].ts, 3);
    EXPECT_EQ(h.bars()[2].ts, 4);
}

TEST(BarHistory, OneBarIsAlwaysReady) {
    BarHistory<1> h;
    EXPECT_TRUE(h.push(at(7, 10)));
    EXPECT_EQ(h.bars()[0].ts, 7);
}

TEST(HeikinAshiCandle, FirstFromTheRawPricesThenFromThePreviousCandle) {
    HeikinAshiCandle c;
    EXPECT_EQ(c.next(10, 12, 9, 11), (std::array<double, 4>{10.5, 12, 9, 10.5}));
    // close (11 + 13 + 10 + 12) / 4; open midpoint(10.5, 10.5); the raw extremes hold.
    EXPECT_EQ(c.next(11, 13, 10, 12), (std::array<double, 4>{10.5, 13, 10, 11.5}));
    // The candle's open (11) is above the raw high (10): it becomes the high.
    EXPECT_EQ(c.next(10, 10, 2, 2), (std::array<double, 4>{11, 11, 2, 6}));
}

TEST(HeikinAshiCandle, TheQuarterSumStaysFiniteNearTheLargestReal) {
    HeikinAshiCandle c;
    const double big = 1.5e308;
    const auto v = c.next(big, big, big, big);  // the plain sum overflows
    EXPECT_EQ(v[3], big);
    EXPECT_EQ(v[0], big);
    for (double x : c.next(-big, big, -big, big)) EXPECT_TRUE(std::isfinite(x));
}

}  // namespace
}  // namespace tolvane
