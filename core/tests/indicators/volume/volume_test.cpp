// Volume and money flow: values computed by hand on short series for what is particular to each
// member (the first bar's value, equal closes, bars without range or without volume, the zero
// guards). What every member must satisfy is checked by the property suite.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "handle_support.hpp"

namespace tolvane {
namespace {

using test::bar;
using test::CtorCase;
using test::kNone;
using test::SequenceCase;

constexpr double kTiny = 1e-300;  // a count the registry reads as 0, reaching the constructor's zero rule

// A bar whose prices all equal `close`, with the given volume.
Bar flat(double close, double volume) {
    return bar(close, close, close, close, volume);
}

// ---------------------------------------------------------------------------------------------
// Cumulative lines

const SequenceCase kCumulativeCases[] = {
    // 0 on the first bar; an equal close leaves the total alone.
    {"Obv", {}, {flat(10, 100), flat(11, 50), flat(11, 70), flat(9, 20), flat(12, 5)}, {0, 50, 50, 30, 35}},
    // Multiplier 0.5 on the first bar, a bar without range adds 0 and still publishes, then -1.
    {"Adl", {}, {bar(10, 12, 8, 11, 100), flat(10, 30), bar(10, 10, 6, 6, 40)}, {50, 50, 10}},
    // A previous close of 0 adds nothing instead of dividing by it.
    {"VolumePriceTrend", {}, {flat(10, 100), flat(11, 50), flat(0, 50), flat(5, 50)}, {0, 5, -45, -45}},
    // 1000 on the first bar and whenever the volume does not fall.
    {"Nvi",
     {},
     {flat(10, 100), flat(11, 100), flat(12, 50), flat(6, 50), flat(3, 10)},
     {1000, 1000, 1000.0 / 11 + 1000, 1000.0 / 11 + 1000, (1000.0 / 11 + 1000) / 2}},
    {"Pvi",
     {},
     {flat(10, 100), flat(11, 200), flat(12, 100), flat(6, 300), flat(3, 300)},
     {1000, 1100, 1100, 550, 550}},
    // Nothing changes while the previous close is 0, whatever the volume does.
    {"Nvi", {}, {flat(0, 100), flat(5, 50), flat(10, 10)}, {1000, 1000, 2000}},
    // The first bar only stores its close; up closes count from the true low, down closes from the
    // true high, equal closes add nothing.
    {"Wad",
     {},
     {bar(10, 11, 9, 10), bar(10, 12, 9.5, 11), bar(11, 11.5, 8, 9), bar(9, 10, 9, 9), bar(9, 10, 7, 9.5)},
     {kNone, 1.5, -1, -1, 1.5}},
};

TEST(VolumeCumulative, HandComputedSeries) {
    test::expect_sequences(kCumulativeCases);
}

// ---------------------------------------------------------------------------------------------
// Volume-weighted prices

const SequenceCase kVwapCases[] = {
    // No value until the first bar with volume, then the average of the volume-carrying bars only.
    {"Vwap", {}, {bar(10, 12, 9, 12, 0), bar(10, 12, 9, 9, 2), bar(10, 14, 10, 12, 3)}, {kNone, 10, 11.2}},
    {"AnchoredVwap",
     {},
     {bar(10, 12, 9, 12, 0), bar(10, 12, 9, 9, 2), bar(10, 14, 10, 12, 3)},
     {kNone, 10, 11.2}},
};

TEST(VolumeWeightedPrices, HandComputedSeries) {
    test::expect_sequences(kVwapCases);
}

// ---------------------------------------------------------------------------------------------
// Stateless money flow

// A bar without volume: the facilitation index has nothing to divide by and gives no value, while
// the intensity is 0. A bar without range gives 0 for both.
const SequenceCase kStatelessCases[] = {
    {"IntradayIntensity", {}, {bar(10, 12, 8, 11, 100), bar(10, 12, 8, 11, 0), flat(10, 5)}, {50, 0, 0}},
    {"MarketFacilitationIndex",
     {},
     {bar(10, 12, 8, 11, 100), bar(10, 12, 8, 11, 0), flat(10, 5)},
     {0.04, kNone, 0}},
};

TEST(VolumeStateless, HandComputedSeries) {
    test::expect_sequences(kStatelessCases);
}

// ---------------------------------------------------------------------------------------------
// Windowed and smoothed money flow

const SequenceCase kFlowCases[] = {
    // Typical price unchanged over n + 1 bars: no flow either way, 50.
    {"Mfi", {2}, {flat(10, 1), flat(10, 2), flat(10, 3)}, {kNone, kNone, 50}},
    // Strictly rising: no negative flow, 100.
    {"Mfi", {2}, {flat(10, 1), flat(11, 1), flat(12, 1)}, {kNone, kNone, 100}},
    // Flows 22 up then 30 down, then 30 down and 12 up.
    {"Mfi",
     {2},
     {flat(10, 1), flat(11, 2), flat(10, 3), flat(12, 1)},
     {kNone, kNone, 100 - 100 / (22.0 / 30 + 1), 100 - 100 / (12.0 / 30 + 1)}},
    // A window without volume answers 0.
    {"ChaikinMoneyFlow", {2}, {bar(10, 12, 8, 11, 100), flat(10, 0), flat(10, 0)}, {kNone, 0.5, 0}},
    {"Tsv", {2}, {flat(10, 5), flat(11, 2), flat(9, 1), flat(9, 4)}, {kNone, kNone, 0, -2}},
    // Forces 6, -2, 2, 1: seeded at their mean 2, then 2/3 x + 1/3 previous.
    {"ForceIndex",
     {2},
     {flat(10, 1), flat(12, 3), flat(11, 2), flat(13, 1), flat(14, 1)},
     {kNone, kNone, 2, 2, 4.0 / 3}},
    // A previous close of 0 gives a raw 0; then ((3 - 2) / 2) * 4 * (1 + 2 / 2).
    {"DemandIndex", {1}, {flat(0, 5), flat(2, 5), bar(2, 3, 1, 3, 4)}, {kNone, 0, 4}},
    // The accumulation line 50, 50, 10 against EMAs of 1 and 2.
    {"ChaikinOscillator",
     {1, 2},
     {bar(10, 12, 8, 11, 100), flat(10, 30), bar(10, 10, 6, 6, 40)},
     {kNone, 0, -40.0 / 3}},
    // Up, down, then a volume EMA of 0 answers 0.
    {"Vzo", {1}, {flat(10, 5), flat(11, 2), flat(10, 4), flat(10, 0)}, {kNone, 100, -100, 0}},
    // The slow average 0 answers 0.
    {"VolumeOscillator", {1, 2}, {flat(10, 1), flat(10, 3), flat(10, 0), flat(10, 0)}, {kNone, 50, -100, 0}},
};

TEST(VolumeMoneyFlow, HandComputedSeries) {
    test::expect_sequences(kFlowCases);
}

// Closes rising by 1 accumulate 1 per bar: the 13-bar average of 1..13 is 7, of 2..14 is 8.
TEST(VolumeMoneyFlow, AdOscillatorWaitsForThirteenAccumulations) {
    std::vector<Bar> bars;
    std::vector<double> want;
    for (int i = 1; i <= 15; ++i) {
        bars.push_back(flat(i, 1));
        want.push_back(i < 14 ? kNone : 6);
    }
    test::expect_sequences(std::vector<SequenceCase>{{"AdOscillator", {}, bars, want}});
}

// The direction changes only on a move beyond the dead band and is kept otherwise; with min_tick 0
// any change of the close sets it.
const SequenceCase kTradeVolumeCases[] = {
    {"TradeVolumeIndex",
     {0},
     {flat(10, 5), flat(10, 3), flat(10.5, 2), flat(10.5, 4), flat(10, 1)},
     {kNone, 0, 2, 6, 5}},
    {"TradeVolumeIndex", {1}, {flat(10, 5), flat(10.5, 2), flat(12, 3), flat(11, 1)}, {kNone, 0, 3, 4}},
};

TEST(VolumeCumulative, TradeVolumeIndexDeadBand) {
    test::expect_sequences(kTradeVolumeCases);
}

// ---------------------------------------------------------------------------------------------
// Volume shape, rolling volume-weighted prices and smoothed flows

const SequenceCase kShapeCases[] = {
    // Volumes 1 and 3 against ranges 4 and 1: 3/2 - 1/2.5; then averages of 0 give 0 for both ratios.
    {"BetterVolume",
     {2},
     {bar(10, 12, 8, 11, 1), bar(10, 11, 10, 10, 3), flat(10, 0), flat(10, 0)},
     {kNone, 1.1, 0, 0}},
    // A window without volume gives no value.
    {"RollingVwap",
     {2},
     {bar(10, 12, 9, 9, 2), bar(10, 14, 10, 12, 3), flat(10, 0), flat(10, 0)},
     {kNone, 11.2, 12, kNone}},
    // Support falls back to the plain mean of the lows in a window without volume.
    {"VolumeWeightedSr",
     {2},
     {bar(10, 12, 9, 9, 2), bar(10, 14, 10, 12, 3), flat(10, 0), flat(7, 0)},
     {kNone, 9.6, 10, 8.5}},
    // Midpoint move 2 times range 4 times 1e8 over 2e8; no volume gives 0.
    {"EaseOfMovement", {1}, {bar(10, 12, 8, 10, 1), bar(12, 14, 10, 12, 2e8), flat(12, 0)}, {kNone, 4, 0}},
    // Bar sums 30, 33, 36: the trend starts, so cm = 30 + 33, then it holds, so cm = 63 + 36.
    {"Kvo",
     {1, 2},
     {flat(10, 1), flat(11, 1), flat(12, 1)},
     {kNone, kNone, (12600.0 / 99 - 6000.0 / 63) / 2}},
    // True high 12 and true low 9: ad = (22 - 12 - 9) * 2 / 3 over volume 2; no range and no volume: 0.
    {"TwiggsMoneyFlow", {1}, {flat(10, 1), bar(10, 12, 9, 11, 2), flat(11, 0)}, {kNone, 1.0 / 3, 0}},
    // Without volume the slow average falls back to the mean close.
    {"VolumeWeightedMacd",
     {1, 2, 1},
     {flat(10, 1), flat(12, 3), flat(11, 0), flat(11, 0)},
     {kNone, 0.5, -1, 0}},
    // No value while no volume has been seen.
    {"VwapStdDevBands", {2}, {flat(10, 0), bar(10, 12, 9, 9, 1)}, {kNone, 10}},
};

TEST(VolumeShape, HandComputedSeries) {
    test::expect_sequences(kShapeCases);
}

// Every output of the multi-output members after two bars.
TEST(VolumeShape, AllOutputs) {
    struct Case {
        const char* name;
        std::vector<double> params;
        std::vector<Bar> bars;
        std::vector<double> want;
    };
    const Case cases[] = {
        {"Equivolume", {2}, {bar(10, 12, 8, 11, 1), bar(10, 11, 10, 10, 3)}, {1, 1.5}},
        {"CandleVolume", {2}, {bar(10, 12, 8, 11, 1), bar(11, 11, 9, 10, 3)}, {-1, 1.5}},
        {"Equivolume", {1}, {flat(10, 0), flat(10, 0)}, {0, 0}},
        {"VolumeWeightedSr", {2}, {bar(10, 12, 9, 9, 2), bar(10, 14, 10, 12, 3)}, {9.6, 13.2}},
        // Typical prices 10 and 12 with equal volume: mean 11, deviation 1.
        {"VwapStdDevBands", {2}, {bar(10, 12, 9, 9, 1), bar(10, 14, 10, 12, 1)}, {13, 11, 9, 1}},
        {"VolumeWeightedMacd", {1, 2, 2}, {flat(10, 1), flat(12, 3), flat(11, 0)}, {-1, -0.25, -0.75}},
    };
    for (const Case& c : cases) {
        auto h = test::make_handle(c.name, c.params);
        ASSERT_TRUE(h);
        for (const Bar& b : c.bars) test::step(*h, b);
        const std::vector<double> got = test::values_of(*h);
        ASSERT_EQ(got.size(), c.want.size()) << c.name;
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], c.want[i], 1e-12) << c.name << " output " << i;
    }
}

// ---------------------------------------------------------------------------------------------
// Constructor rules, in their documented order

const char* const kZero = test::kPeriodZeroText;
const char* const kMax = test::kMaxPeriodText;

const CtorCase kCtorCases[] = {
    // One period: zero, then bounded.
    {"Mfi", {kTiny}, kZero},
    {"Mfi", {16777217}, kMax},
    {"Mfi", {16777216}, nullptr},
    {"ChaikinMoneyFlow", {kTiny}, kZero},
    {"Tsv", {16777217}, kMax},
    {"ForceIndex", {kTiny}, kZero},
    {"DemandIndex", {16777217}, kMax},
    {"Vzo", {kTiny}, kZero},
    // Fast and slow: either zero, then the order, then fast and slow bounded.
    {"VolumeOscillator", {kTiny, 2}, kZero},
    {"VolumeOscillator", {2, kTiny}, kZero},
    {"VolumeOscillator", {5, 5}, "invalid period: VolumeOscillator needs fast < slow"},
    {"VolumeOscillator", {16777218, 5}, "invalid period: VolumeOscillator needs fast < slow"},
    {"VolumeOscillator", {16777217, 16777218}, kMax},
    {"VolumeOscillator", {1, 16777217}, kMax},
    {"VolumeOscillator", {1, 16777216}, nullptr},
    {"ChaikinOscillator", {kTiny, 10}, kZero},
    {"ChaikinOscillator", {3, 3}, "invalid period: Chaikin Oscillator needs fast < slow"},
    {"ChaikinOscillator", {16777217, 16777218}, kMax},
    {"ChaikinOscillator", {3, 16777217}, kMax},
    {"Kvo", {5, 5}, "invalid period: KVO needs fast < slow"},
    {"Kvo", {kTiny, 5}, kZero},
    {"Kvo", {5, 16777217}, kMax},
    {"Equivolume", {kTiny}, kZero},
    {"CandleVolume", {16777217}, kMax},
    {"BetterVolume", {kTiny}, kZero},
    {"RollingVwap", {16777217}, kMax},
    {"VolumeWeightedSr", {kTiny}, kZero},
    {"EaseOfMovement", {16777217}, kMax},
    {"TwiggsMoneyFlow", {kTiny}, kZero},
    // Any zero, then the order, then fast, slow and signal bounded.
    {"VolumeWeightedMacd", {12, 26, kTiny}, kZero},
    {"VolumeWeightedMacd",
     {26, 26, 16777217},
     "invalid period: fast period must be strictly less than slow period"},
    {"VolumeWeightedMacd", {16777217, 16777218, 1}, kMax},
    {"VolumeWeightedMacd", {1, 2, 16777217}, kMax},
    {"VolumeWeightedMacd", {1, 2, 16777216}, nullptr},
    {"VwapStdDevBands", {0}, test::kMultiplierText},
    {"VwapStdDevBands", {-2}, test::kMultiplierText},
    // min_tick: finite and not negative.
    {"TradeVolumeIndex",
     {-0.01},
     "invalid parameter: trade volume index min_tick must be finite and non-negative"},
    {"TradeVolumeIndex", {0}, nullptr},
};

TEST(VolumeConstructors, RulesInOrder) {
    test::expect_constructor_cases(kCtorCases);
}

}  // namespace
}  // namespace tolvane
