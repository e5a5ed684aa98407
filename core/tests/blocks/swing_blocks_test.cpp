// The swing blocks against hand-computed values: the percentage zig-zag (confirmation at the
// threshold, inclusive both ways, the index of the extreme, the first bar's up leg) and the centre
// pivot test of a window (strict, so a shared extreme confirms nothing).
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "blocks/centre_pivot.hpp"
#include "blocks/percent_zig_zag.hpp"
#include "blocks/window.hpp"

namespace tolvane {
namespace {

struct HighLow {
    double high;
    double low;
};

struct ZigZagCase {
    const char* what;
    std::vector<HighLow> bars;
    // The swing the last bar confirms, or none (kind 0).
    Swing want;
};

TEST(PercentZigZag, ConfirmsASwingOnceThePriceTurnsBackByTheThreshold) {
    const ZigZagCase cases[] = {
        // 95 <= 0.95 * 101 = 95.95: the high of bar 1 is confirmed on bar 2.
        {"a 5 % fall from the high", {{100, 99}, {101, 100}, {95.9, 95}}, {101, 1, 1}},
        {"a fall just short of it", {{100, 99}, {101, 100}, {98, 96}}, {}},
        // The first bar starts an up leg, so a falling market first confirms the first bar's high.
        {"a falling start", {{100, 99}, {96, 94}}, {100, 1, 0}},
        // Down leg from 95 at bar 2; a lower low at bar 3 moves it; a rise of exactly 5 % confirms it.
        {"a rise of exactly 5 %", {{100, 99}, {101, 100}, {95.9, 95}, {93, 80}, {84, 82}}, {80, -1, 3}},
        {"a rise just short of 5 %", {{100, 99}, {101, 100}, {95.9, 95}, {93, 80}, {83.99, 82}}, {}},
        // A higher high on the confirming bar's range is taken as the new extreme first.
        {"a higher high outranks the low", {{100, 99}, {120, 90}}, {}},
    };
    for (const ZigZagCase& c : cases) {
        SCOPED_TRACE(c.what);
        PercentZigZag z(0.05);
        std::optional<Swing> last;
        for (const HighLow& b : c.bars) last = z.step(b.high, b.low);
        EXPECT_EQ(z.bars(), c.bars.size());
        if (c.want.kind == 0.0) {
            EXPECT_FALSE(last.has_value());
            continue;
        }
        ASSERT_TRUE(last.has_value());
        EXPECT_EQ(last->price, c.want.price);
        EXPECT_EQ(last->kind, c.want.kind);
        EXPECT_EQ(last->index, c.want.index);
    }
}

TEST(PercentZigZag, SwingsAlternateAndEachNewLegStartsAtTheConfirmingBar) {
    PercentZigZag z(0.1);
    const HighLow bars[] = {{10, 9}, {8.9, 8}, {8.8, 7}, {7.8, 7.5}, {9, 8.5}, {8, 7.6}};
    std::vector<Swing> got;
    for (const HighLow& b : bars) {
        if (auto s = z.step(b.high, b.low)) got.push_back(*s);
    }
    // High 10 (bar 0) confirmed by 8 <= 9; down leg from 8, lowered to 7 at bar 2; 7.8 >= 1.1 * 7
    // confirms the low 7 (bar 2); up leg from 7.8 at bar 3, raised to 9 at bar 4; 7.6 <= 0.9 * 9
    // confirms the high 9 (bar 4).
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].price, 10);
    EXPECT_EQ(got[0].index, 0u);
    EXPECT_EQ(got[1].price, 7);
    EXPECT_EQ(got[1].kind, -1);
    EXPECT_EQ(got[1].index, 2u);
    EXPECT_EQ(got[2].price, 9);
    EXPECT_EQ(got[2].kind, 1);
    EXPECT_EQ(got[2].index, 4u);
}

TEST(CentrePivot, TheCentreMustStandStrictlyBeyondEveryOtherBar) {
    struct Case {
        const char* what;
        std::vector<double> highs;
        std::vector<double> lows;
        CentrePivot want;
    };
    const Case cases[] = {
        {"a clear high", {1, 2, 5, 3, 1}, {0, 1, 2, 1, 0}, {true, false}},
        {"a clear low", {5, 4, 3, 4, 5}, {4, 3, 1, 2, 3}, {false, true}},
        {"a shared high", {1, 5, 5, 3, 1}, {0, 1, 2, 1, 0}, {false, false}},
        {"an outside bar is both", {2, 2, 9, 2, 2}, {1, 1, 0, 1, 1}, {true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Window<double> highs(c.highs.size());
        Window<double> lows(c.lows.size());
        for (std::size_t i = 0; i < c.highs.size(); ++i) {
            highs.push(c.highs[i]);
            lows.push(c.lows[i]);
        }
        const CentrePivot p = centre_pivot(highs, lows, c.highs.size() / 2);
        EXPECT_EQ(p.high, c.want.high);
        EXPECT_EQ(p.low, c.want.low);
    }
}

}  // namespace
}  // namespace tolvane
