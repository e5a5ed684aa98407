// The bar history and the Heikin-Ashi candle against hand-computed values.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>

#include "blocks/bar_history.hpp"
#include "blocks/heikin_ashi.hpp"
#include "blocks/numeric.hpp"

namespace tolvane {
namespace {

Bar at(double price) {
    Bar b;
    b.open = price;
    b.high = price + 1;
    b.low = price - 1;
    b.close = price + 0.5;
    return b;
}

TEST(BarHistory, FullOnceMBarsAreHeldThenKeepsTheLastMOldestFirst) {
    BarHistory<3> h;
    h.push(at(1));
    h.push(at(2));
    EXPECT_FALSE(h.full());
    h.push(at(3));
    ASSERT_TRUE(h.full());
    EXPECT_EQ(h[0].open, 1);
    EXPECT_EQ(h[2].high, 4);
    // Further pushes: always the last three, oldest first, with all four prices.
    for (double p = 4; p <= 10; ++p) {
        h.push(at(p));
        for (std::size_t i = 0; i < 3; ++i) {
            const double want = p - 2 + static_cast<double>(i);
            EXPECT_EQ(h[i].open, want);
            EXPECT_EQ(h[i].high, want + 1);
            EXPECT_EQ(h[i].low, want - 1);
            EXPECT_EQ(h[i].close, want + 0.5);
        }
    }
}

TEST(BarHistory, OneBarHoldsTheLastPushed) {
    BarHistory<1> h;
    EXPECT_FALSE(h.full());
    h.push(at(7));
    h.push(at(8));
    ASSERT_TRUE(h.full());
    EXPECT_EQ(h[0].close, 8.5);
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
