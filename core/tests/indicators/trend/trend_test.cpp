// Trend, direction and trailing stops: every member's constructor rules in their order, and values
// computed by hand on short series for what is particular to each member (Wilder's sum form, the
// ADX seed, tie rules, reversals, first ready bars, guards against flat windows). What every member
// must satisfy is checked by the property suite.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "handle_support.hpp"
#include "indicators/trend/directional_movement.hpp"
#include "registry.hpp"

namespace tolvane {
namespace {

using test::flat_bar;
using test::label;
using test::make_handle;
using test::step;
using test::values_of;

constexpr double kTiny = 1e-300;  // a count the registry reads as 0, reaching the constructor's zero rule
constexpr double kTol = 1e-12;

Bar bar(double high, double low, double close) {
    Bar b;
    b.open = close;
    b.high = high;
    b.low = low;
    b.close = close;
    b.volume = 1.0;
    return b;
}

std::vector<Bar> closes(std::initializer_list<double> cs) {
    std::vector<Bar> out;
    for (double c : cs) out.push_back(flat_bar(c));
    return out;
}

// ---------------------------------------------------------------------------------------------
// Constructor rules, in their documented order

using test::CtorCase;
const char* const kZero = test::kPeriodZeroText;
const char* const kMax = test::kMaxPeriodText;
const char* const kMult = test::kMultiplierText;
const char* const kAfOrder = "invalid period: af_start must be <= af_max";
const char* const kInitOrder = "invalid period: acceleration init must be <= max";
const char* const kNrtr = "invalid parameter: NRTR percentage must be in (0, 100)";
const char* const kZigZag = "invalid period: ZigZag threshold must be a finite fraction in (0, 1)";

const CtorCase kCtorCases[] = {
    // The directional movement members, Aroon and Vortex: zero, then bounded.
    {"Dx", {kTiny}, kZero},
    {"Dx", {16777217}, kMax},
    {"Dx", {16777216}, nullptr},
    {"PlusDi", {kTiny}, kZero},
    {"MinusDi", {16777217}, kMax},
    {"PlusDm", {kTiny}, kZero},
    {"MinusDm", {16777217}, kMax},
    {"Adx", {kTiny}, kZero},
    {"Adx", {16777217}, kMax},
    {"Adxr", {kTiny}, kZero},
    {"Aroon", {16777217}, kMax},
    {"AroonOscillator", {kTiny}, kZero},
    {"Vortex", {16777217}, kMax},
    // Psar: each acceleration finite and above 0, then af_start <= af_max (equal is fine).
    {"Psar", {0, 0.02, 0.2}, kMult},
    {"Psar", {0.02, -1, 0.2}, kMult},
    {"Psar", {0.3, 0.02, 0}, kMult},
    {"Psar", {0.3, 0.02, 0.2}, kAfOrder},
    {"Psar", {0.2, 0.02, 0.2}, nullptr},
    // SarExt: the offset not negative; the long triple positive, then ordered; the short triple
    // likewise. Any start, negative included, is accepted.
    {"SarExt", {0, -0.1, 0.02, 0.02, 0.2, 0.02, 0.02, 0.2}, kMult},
    {"SarExt", {0, 0, 0, 0.02, 0.2, 0.02, 0.02, 0.2}, kMult},
    {"SarExt", {0, 0, 0.3, 0.02, 0.2, 0, 0.02, 0.2}, kInitOrder},  // the long order before the short sign
    {"SarExt", {0, 0, 0.02, 0.02, 0.2, 0.02, 0, 0.2}, kMult},
    {"SarExt", {0, 0, 0.02, 0.02, 0.2, 0.3, 0.02, 0.2}, kInitOrder},
    {"SarExt", {-5, 0, 0.02, 0.02, 0.2, 0.02, 0.02, 0.2}, nullptr},
    // The ATR stops: the multiplier first, whatever the period, then zero and bounded.
    {"SuperTrend", {kTiny, 0}, kMult},
    {"SuperTrend", {kTiny, 3}, kZero},
    {"SuperTrend", {16777217, 3}, kMax},
    {"AtrTrailingStop", {kTiny, -1}, kMult},
    {"AtrTrailingStop", {kTiny, 3}, kZero},
    {"ChandelierExit", {16777217, 0}, kMult},
    {"ChandelierExit", {16777217, 3}, kMax},
    {"YoyoExit", {kTiny, 0}, kMult},
    {"VoltyStop", {kTiny, -2}, kMult},
    {"VoltyStop", {16777217, 2}, kMax},
    // ChandeKrollStop: the multiplier, then stop_period (zero, bounded), then period.
    {"ChandeKrollStop", {kTiny, 0, kTiny}, kMult},
    {"ChandeKrollStop", {16777217, 1, kTiny}, kZero},
    {"ChandeKrollStop", {kTiny, 1, 16777217}, kMax},
    {"ChandeKrollStop", {kTiny, 1, 9}, kZero},
    {"ChandeKrollStop", {16777217, 1, 9}, kMax},
    // AtrRatchet: both reals first.
    {"AtrRatchet", {kTiny, 0, 0.05}, kMult},
    {"AtrRatchet", {kTiny, 2, 0}, kMult},
    {"AtrRatchet", {kTiny, 2, 0.05}, kZero},
    // KaseDevStop: its own lower bound (which also catches 0), bounded, then the multiplier.
    {"KaseDevStop", {kTiny, 2}, "invalid period: Kase DevStop period must be >= 2"},
    {"KaseDevStop", {1, 0}, "invalid period: Kase DevStop period must be >= 2"},
    {"KaseDevStop", {16777217, 0}, kMax},
    {"KaseDevStop", {10, 0}, kMult},
    {"KaseDevStop", {2, kTiny}, nullptr},
    // ElderSafeZone: the period before the multiplier.
    {"ElderSafeZone", {kTiny, 0}, kZero},
    {"ElderSafeZone", {16777217, 0}, kMax},
    {"ElderSafeZone", {10, 0}, kMult},
    {"ModifiedMaStop", {kTiny}, kZero},
    {"HiLoActivator", {16777217}, kMax},
    {"DonchianStop", {kTiny}, kZero},
    // Nrtr: a percentage strictly between 0 and 100.
    {"Nrtr", {0}, kNrtr},
    {"Nrtr", {100}, kNrtr},
    {"Nrtr", {-1}, kNrtr},
    {"Nrtr", {99.9}, nullptr},
    {"PercentageTrailingStop", {0}, kMult},
    {"StepTrailingStop", {-1}, kMult},
    {"RenkoTrailingStop", {0}, kMult},
    // TimeBasedStop checks nothing.
    {"TimeBasedStop", {kTiny}, nullptr},
    {"TimeBasedStop", {1e19}, nullptr},
    // ZigZag: a fraction strictly between 0 and 1.
    {"ZigZag", {0}, kZigZag},
    {"ZigZag", {1}, kZigZag},
    {"ZigZag", {0.999}, nullptr},
    {"ThreeLineBreak", {kTiny}, kZero},
    {"ThreeLineBreak", {16777217}, kMax},
    // PivotReversal: either zero; its lengths have no upper bound.
    {"PivotReversal", {kTiny, 2}, kZero},
    {"PivotReversal", {4, kTiny}, kZero},
    {"PivotReversal", {16777217, 16777217}, nullptr},
    {"PivotReversal", {1e19, 1e19}, nullptr},
    // Alligator and Gator: any zero first, then the bounds in the order jaw, teeth, lips.
    {"Alligator", {16777217, 8, kTiny}, kZero},
    {"Alligator", {13, 16777217, 5}, kMax},
    {"Alligator", {13, 8, 16777217}, kMax},
    {"GatorOscillator", {16777217, kTiny, 5}, kZero},
    {"GatorOscillator", {13, 8, 16777217}, kMax},
    {"ChoppinessIndex", {kTiny}, "invalid period: choppiness index needs period >= 2"},
    {"ChoppinessIndex", {1}, "invalid period: choppiness index needs period >= 2"},
    {"ChoppinessIndex", {16777217}, kMax},
    {"VerticalHorizontalFilter", {kTiny}, kZero},
    // TrendStrengthIndex: zero has its own message before the lower bound.
    {"TrendStrengthIndex", {kTiny}, kZero},
    {"TrendStrengthIndex", {1}, "invalid period: period must be >= 2 for a regression"},
    {"TrendStrengthIndex", {16777217}, kMax},
    {"CorrelationTrendIndicator", {kTiny}, "invalid period: CTI needs period >= 2"},
    {"CorrelationTrendIndicator", {16777217}, kMax},
    // PolarizedFractalEfficiency: period zero and bounded, then smoothing.
    {"PolarizedFractalEfficiency", {kTiny, 5}, kZero},
    {"PolarizedFractalEfficiency", {16777217, kTiny}, kMax},
    {"PolarizedFractalEfficiency", {10, kTiny}, kZero},
    {"PolarizedFractalEfficiency", {10, 16777217}, kMax},
    {"Rwi", {kTiny}, kZero},
    {"Rwi", {1}, "invalid period: RWI requires period >= 2"},
    {"Rwi", {16777217}, kMax},
    {"TrendLabel", {1}, "invalid period: trend label needs period >= 2"},
    {"TrendLabel", {16777217}, kMax},
    {"TtmTrend", {kTiny}, kZero},
    // RegimeLabel: vol_period (lower bound, bounded), then lookback.
    {"RegimeLabel", {1, 1}, "invalid period: regime label needs vol_period >= 2"},
    {"RegimeLabel", {16777217, 1}, kMax},
    {"RegimeLabel", {20, 1}, "invalid period: regime label needs lookback >= 2"},
    {"RegimeLabel", {20, 16777217}, kMax},
};

TEST(TrendConstructors, CheckTheirRulesInOrderWithTheirTexts) {
    test::expect_constructor_cases(kCtorCases);
}

// ---------------------------------------------------------------------------------------------
// Values on short series, computed by hand

// Five bars whose directional movement is worked through below (n = 2):
//   bar 2: TR 2,   +DM 1,   -DM 0
//   bar 3: TR 2.5, +DM 0,   -DM 1    sums 4.5, 1, 1 (the plain sums): +DI = -DI, DX 0
//   bar 4: TR 3.5, +DM 1.5, -DM 0    sums 3.5 + (4.5 - 2.25) = 5.75, 2, 0.5: DX 60, ADX 30
//   bar 5: TR 1,   +DM 0,   -DM 0    sums 3.875, 1, 0.25: DX 60, ADX (60 + 30) / 2 = 45
const std::vector<Bar> kDmBars = {bar(10, 8, 9), bar(11, 9, 10), bar(10.5, 8, 8.5), bar(12, 10, 11.5),
                                  bar(11.5, 10.5, 11)};

struct SeriesCase {
    const char* name;
    std::vector<double> params;
    std::vector<Bar> bars;
    std::vector<std::optional<double>> primary;  // the value of each step
    std::vector<double> last_outputs;            // output_values() at the end (empty: single output)
};

const SeriesCase kSeriesCases[] = {
    // Wilder's sum form publishes the sum itself, not its mean.
    {"PlusDm", {2}, kDmBars, {std::nullopt, std::nullopt, 1.0, 2.0, 1.0}, {}},
    {"MinusDm", {2}, kDmBars, {std::nullopt, std::nullopt, 1.0, 0.5, 0.25}, {}},
    {"PlusDi", {2}, kDmBars, {std::nullopt, std::nullopt, 100.0 / 4.5, 200.0 / 5.75, 100.0 / 3.875}, {}},
    {"MinusDi", {2}, kDmBars, {std::nullopt, std::nullopt, 100.0 / 4.5, 50.0 / 5.75, 25.0 / 3.875}, {}},
    {"Dx", {2}, kDmBars, {std::nullopt, std::nullopt, 0.0, 60.0, 60.0}, {}},
    // The ADX seed is the mean of the first n DX values; used as a single value, Adx is +DI.
    {"Adx",
     {2},
     kDmBars,
     {std::nullopt, std::nullopt, std::nullopt, 200.0 / 5.75, 100.0 / 3.875},
     {100.0 / 3.875, 25.0 / 3.875, 45.0}},
    // The ADX now with the ADX one bar earlier (n - 1 = 1): midpoint(45, 30).
    {"Adxr", {2}, kDmBars, {std::nullopt, std::nullopt, std::nullopt, std::nullopt, 37.5}, {}},
    // Identical bars: every sum of true range is 0, and so are the indices.
    {"PlusDi", {2}, closes({5, 5, 5, 5}), {std::nullopt, std::nullopt, 0.0, 0.0}, {}},
    {"MinusDi", {2}, closes({5, 5, 5, 5}), {std::nullopt, std::nullopt, 0.0, 0.0}, {}},
    {"Dx", {2}, closes({5, 5, 5, 5}), {std::nullopt, std::nullopt, 0.0, 0.0}, {}},
    // Aroon over three bars: the highest high 7 twice (the newer, position 2, wins: up 100), the
    // lowest low 1 twice (the newer, position 1: down 50).
    {"Aroon",
     {2},
     {bar(5, 1, 3), bar(7, 1, 4), bar(7, 2, 5)},
     {std::nullopt, std::nullopt, 100.0},
     {100.0, 50.0}},
    {"AroonOscillator",
     {2},
     {bar(5, 1, 3), bar(7, 1, 4), bar(7, 2, 5)},
     {std::nullopt, std::nullopt, 50.0},
     {}},
    // Vortex (2): VM+ 3 and 1.5, VM- 1 and 3, TR 2 and 2.5.
    {"Vortex",
     {2},
     {kDmBars[0], kDmBars[1], kDmBars[2]},
     {std::nullopt, std::nullopt, 1.0},
     {1.0, 4.0 / 4.5}},
    // Psar: SAR 9 held below the previous low; the third bar's low 8 reaches the held candidate
    // min(9.08, 10, 8) and reverses: SAR = the old extreme point 11, AF back at 0.02, so the next
    // candidate is (8 - 11) * 0.02 + 11 = 10.94; then a new low makes AF 0.04 after the step.
    {"Psar",
     {0.02, 0.02, 0.2},
     {bar(10, 9, 9.5), bar(11, 10, 10.5), bar(10.5, 8, 8.5), bar(10, 9, 9.5), bar(9.5, 7, 7.5)},
     {std::nullopt, 9.0, 11.0, (8.0 - 11.0) * 0.02 + 11.0, (8.0 - 10.94) * 0.02 + 10.94},
     {}},
    // SarExt with a negative start begins short at -start, and its value is negative while short.
    {"SarExt",
     {-12, 0, 0.02, 0.02, 0.2, 0.02, 0.02, 0.2},
     {bar(10, 9, 9.5), bar(11, 10, 10.5)},
     {std::nullopt, -((9.0 - 12.0) * 0.02 + 12.0)},
     {}},
    // SarExt reversing with an offset: long from the low 9, the third bar reverses to short at
    // |11| * 0.1 + 11 = 12.1.
    {"SarExt",
     {0, 0.1, 0.02, 0.02, 0.2, 0.02, 0.02, 0.2},
     {bar(10, 9, 9.5), bar(11, 10, 10.5), bar(10.5, 8, 8.5)},
     {std::nullopt, 9.0, -12.1},
     {}},
    // SuperTrend's first ready bar is up, at the basic lower band: midpoint 9 - ATR 2 * 2.
    {"SuperTrend", {1, 2}, {bar(10, 8, 9)}, {5.0}, {5.0, 1.0}},
    // ZigZag (0.1): highs rise to 110 with no value; a low of 99 = 0.9 * 110 confirms the swing high.
    {"ZigZag",
     {0.1},
     {bar(100, 98, 99), bar(105, 103, 104), bar(110, 108, 109), bar(104, 99, 100)},
     {std::nullopt, std::nullopt, std::nullopt, 110.0},
     {110.0, 1.0}},
    // A window of identical bars has no range.
    {"ChoppinessIndex", {3}, closes({7, 7, 7, 7}), {std::nullopt, std::nullopt, 100.0, 100.0}, {}},
    // Two bars sharing the window's highest high: no pivot high, so no crossing either.
    {"PivotReversal",
     {1, 1},
     {bar(5, 4, 4.5), bar(7, 5, 6), bar(7, 6, 6.5), bar(9, 6.5, 8.5)},
     {std::nullopt, std::nullopt, 0.0, 0.0},
     {}},
    // The same with a lower third high: the pivot high 7 is confirmed and then crossed.
    {"PivotReversal",
     {1, 1},
     {bar(5, 4, 4.5), bar(7, 5, 6), bar(6.5, 6, 6.5), bar(9, 6.5, 8.5)},
     {std::nullopt, std::nullopt, 0.0, 1.0},
     {}},
    {"TimeBasedStop", {4}, closes({1, 2, 3, 4, 5}), {0.25, 0.5, 0.75, 1.0, 1.0}, {}},
    // Lengths without an upper bound: the window grows with the bars and never fills.
    {"PivotReversal", {1e19, 1e19}, closes({1, 2, 3}), {std::nullopt, std::nullopt, std::nullopt}, {}},
    // A period of 0 (from a tiny parameter) is held at 1 rather than dividing by zero into infinity.
    {"TimeBasedStop", {kTiny}, closes({1, 2}), {1.0, 1.0}, {}},
    // The grid level below 10.5 with step 1 is floor(9.5) = 9; 12.2 raises the stop to floor(11.2) =
    // 11; 10.5 is below it and turns short at the level above, ceil(11.5) = 12.
    {"StepTrailingStop", {1}, closes({10.5, 12.2, 10.5}), {9.0, 11.0, 12.0}, {}},
    // ThreeLineBreak (2): the first close is a line without a direction; an equal close adds none;
    // 11 is an up line; 10.5 is not below the lowest line 10; 9 is (a down line, and 10 drops out);
    // 9.5 is neither below 9 nor above 11; 12 is above the highest line 11.
    {"ThreeLineBreak",
     {2},
     closes({10, 10, 11, 10.5, 9, 9.5, 12}),
     {std::nullopt, std::nullopt, 1.0, 1.0, -1.0, -1.0, 1.0},
     {}},
    // HiLoActivator (2): the first full window stores E 11, F 9; 12 > 11 goes long (F 9); 10 < 10.5
    // goes short (E 12.5); 11 between F 10 and E 12 keeps the side (E 12).
    {"HiLoActivator",
     {2},
     {bar(10, 8, 9), bar(12, 10, 11), bar(13, 11, 12), bar(11, 9, 10), bar(12, 10, 11)},
     {std::nullopt, std::nullopt, 9.0, 12.5, 12.0},
     {}},
    // TrendLabel: the sign of the slope, 0 for a symmetric window.
    {"TrendLabel", {3}, closes({1, 2, 3, 2, 1, 2}), {std::nullopt, std::nullopt, 1.0, 0.0, -1.0, 0.0}, {}},
    {"TrendLabel", {4}, closes({1, 2, 2, 3}), {std::nullopt, std::nullopt, std::nullopt, 1.0}, {}},
    // Rwi (2): one lookback, the true range 3 of the second bar: d = sqrt(2) * 3.
    {"Rwi",
     {2},
     {bar(10, 8, 9), bar(12, 9, 11)},
     {std::nullopt, 4.0 / (std::sqrt(2.0) * 3.0)},
     {4.0 / (std::sqrt(2.0) * 3.0), 1.0 / (std::sqrt(2.0) * 3.0)}},
    // PolarizedFractalEfficiency (1, 1): a one-bar move is a straight line, 100 with its sign; no
    // move is 0.
    {"PolarizedFractalEfficiency", {1, 1}, closes({1, 2, 2, 1}), {std::nullopt, 100.0, 0.0, -100.0}, {}},
    // CorrelationTrendIndicator: a flat window (even one whose mean, 0.3000000000000001 / 3, rounds
    // away from 0.1) has o = 0 and is no trend; a straight line is a correlation of 1.
    {"CorrelationTrendIndicator",
     {3},
     closes({0.1, 0.1, 0.1, 0.1}),
     {std::nullopt, std::nullopt, 0.0, 0.0},
     {}},
    {"CorrelationTrendIndicator",
     {3},
     closes({1, 2, 3, 2, 1}),
     {std::nullopt, std::nullopt, 1.0, 0.0, -1.0},
     {}},
    {"TrendStrengthIndex",
     {3},
     closes({1, 2, 3, 3, 3, 2}),
     {std::nullopt, std::nullopt, 1.0, 0.75, 0.0, -0.75},
     {}},
    // TtmTrend: close above the Sma of the midpoints, else (equal included) -1.
    {"TtmTrend", {2}, {bar(10, 8, 9), bar(12, 10, 11.5), bar(12, 10, 11)}, {std::nullopt, 1.0, -1.0}, {}},
};

TEST(TrendSeries, HandComputedValues) {
    for (const SeriesCase& c : kSeriesCases) {
        SCOPED_TRACE(label(c.name, c.params));
        auto h = make_handle(c.name, c.params);
        ASSERT_TRUE(h);
        ASSERT_EQ(c.bars.size(), c.primary.size());
        for (std::size_t i = 0; i < c.bars.size(); ++i) {
            const auto got = step(*h, c.bars[i]);
            ASSERT_EQ(got.has_value(), c.primary[i].has_value()) << "step " << i + 1;
            if (got) {
                EXPECT_NEAR(*got, *c.primary[i], kTol) << "step " << i + 1;
            }
        }
        const auto outs = values_of(*h);
        ASSERT_EQ(outs.size(), c.last_outputs.size());
        for (std::size_t k = 0; k < outs.size(); ++k)
            EXPECT_NEAR(outs[k], c.last_outputs[k], kTol) << "field " << k;
    }
}

// The smoothed sum is the sum of the first n inputs, then x + (s - s / n) with a true division.
TEST(WilderSum, SumsThenSmoothsWithATrueDivision) {
    WilderSum s(3);
    EXPECT_FALSE(s.push(1.0));
    EXPECT_FALSE(s.push(2.0));
    EXPECT_TRUE(s.push(4.0));
    EXPECT_EQ(s.value(), 7.0);
    EXPECT_TRUE(s.push(0.1));
    EXPECT_EQ(s.value(), 0.1 + (7.0 - 7.0 / 3.0));
}

// Adxr reads the ADX of n - 1 bars earlier: over a longer walk it is always the midpoint of Adx's
// current value and the one n - 1 steps back.
TEST(Adxr, IsTheMidpointOfTheAdxNowAndNMinusOneBarsEarlier) {
    constexpr std::size_t n = 4;
    auto adx = make_handle("Adx", {n});
    auto adxr = make_handle("Adxr", {n});
    std::vector<double> history;
    double price = 100.0;
    for (int i = 0; i < 60; ++i) {
        price += (i % 7 < 4 ? 1.0 : -1.5) * (1.0 + 0.1 * (i % 3));
        const Bar b = bar(price + 0.5 + 0.1 * (i % 5), price - 0.7, price);
        const bool has_adx = step(*adx, b).has_value();
        const auto got = step(*adxr, b);
        if (has_adx) history.push_back(values_of(*adx)[2]);
        if (history.size() < n) {
            EXPECT_FALSE(got) << "bar " << i + 1;
            continue;
        }
        ASSERT_TRUE(got) << "bar " << i + 1;
        EXPECT_EQ(*got, (history.back() + history[history.size() - n]) * 0.5) << "bar " << i + 1;
    }
}

}  // namespace
}  // namespace tolvane
