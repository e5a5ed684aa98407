// Momentum oscillators: the shared RSI and Chande pieces, hand-computed values of every member on short
// series with the fallbacks of their ratios, and the constructor rules. What every member must satisfy
// is checked by the property suite.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "blocks/chande_momentum.hpp"
#include "blocks/least_squares.hpp"
#include "blocks/rsi.hpp"
#include "blocks/window.hpp"
#include "handle_support.hpp"
#include "indicators/momentum/laguerre_rsi.hpp"
#include "indicators/momentum/rsi.hpp"
#include "registry.hpp"

namespace tolvane {
namespace {

using test::bar;
using test::closes;
using test::expect_sequence;
using test::kNone;
using test::make_handle;
using test::run;
using test::step;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kTiny = 1e-300;  // a count the registry reads as 0, reaching the constructor's zero rule
constexpr double kHuge = 1.8446744073709552e19;  // a count the registry reads as 2^64 - 1

using Case = test::SequenceCase;

// ---------------------------------------------------------------------------------------------
// Shared pieces

// Closes 0, 0, 1, 0 seed both averages with 1/3 (a value of about 50); a rise of 5 then takes Wilder's step:
// mul_add(average, 2, x) times the stored 1/3 for the RSI block, divided by 3 for the smoothed RSI.
// The two round differently here, so each must take its own.
TEST(RsiBlocks, WilderStepMultipliesByTheReciprocalTheSmoothedRsiDivides) {
    RsiBlock rsi(3);
    DividingRsiBlock smoothed(3);
    for (double x : {0.0, 0.0, 1.0}) {
        EXPECT_FALSE(rsi.update(x));
        EXPECT_FALSE(smoothed.update(x));
    }
    const double seeded = (1.0 / 3.0) * 100.0 / (1.0 / 3.0 + 1.0 / 3.0);
    EXPECT_EQ(*rsi.update(0.0), seeded);
    EXPECT_EQ(*smoothed.update(0.0), seeded);

    const double gain = std::fma(1.0 / 3.0, 2.0, 5.0);
    const double loss = std::fma(1.0 / 3.0, 2.0, 0.0);
    const double by_reciprocal = gain * (1.0 / 3.0) * 100.0 / (gain * (1.0 / 3.0) + loss * (1.0 / 3.0));
    const double by_division = gain / 3.0 * 100.0 / (gain / 3.0 + loss / 3.0);
    ASSERT_NE(by_reciprocal, by_division);
    EXPECT_EQ(*rsi.update(5.0), by_reciprocal);
    EXPECT_EQ(*smoothed.update(5.0), by_division);
}

TEST(RsiBlocks, RelativeStrengthIsFiftyWhenNothingMoved) {
    EXPECT_EQ(relative_strength(0.0, 0.0), 50.0);
    EXPECT_EQ(relative_strength(3.0, 0.0), 100.0);
    EXPECT_EQ(relative_strength(0.0, 2.0), 0.0);
    EXPECT_EQ(relative_strength(1.0, 3.0), 25.0);
}

TEST(ChandeMomentum, WindowSumsOfUpAndDownMoves) {
    ChandeMomentum cmo(2);
    EXPECT_FALSE(cmo.update(1.0));
    EXPECT_FALSE(cmo.update(2.0));
    EXPECT_EQ(*cmo.update(4.0), 100.0);              // up 1 + 2, down 0
    EXPECT_EQ(*cmo.update(3.0), 1.0 * 100.0 / 3.0);  // up 2, down 1
    EXPECT_EQ(*cmo.update(3.0), -100.0);             // down 1, and a move of 0
    EXPECT_EQ(*cmo.update(3.0), 0.0);                // no move at all: 0, not 0/0
}

// The running sums drift where a large value leaves (1e16 + 1 rounds to 1e16): never recomputed, the
// drift stays; with a cadence of 2 the sums are recomputed from the window every second update.
TEST(UpDownSums, RecomputedOnlyWhenACadenceIsGiven) {
    UpDownSums never(2);
    UpDownSums every_two(2, 2);
    for (double up : {1e16, 1.0, 1.0, 1.0}) {
        never.push(up, 0.0);
        every_two.push(up, 0.0);
    }
    EXPECT_EQ(never.up(), 1.0);
    EXPECT_EQ(every_two.up(), 2.0);
    EXPECT_EQ(every_two.down(), 0.0);
}

// One value has no direction: the fit is the value itself rather than 0/0.
TEST(PositionFit, OneValueIsItsOwnFit) {
    Window<double> w(1);
    w.push(7.5);
    const auto line = PositionFit(1).fit(w);
    EXPECT_EQ(line.slope, 0.0);
    EXPECT_EQ(line.newest, 7.5);
}

// ---------------------------------------------------------------------------------------------
// Hand-computed values: members of the close

std::vector<Case> close_cases() {
    // AdaptiveRsi(2) on 1, 2, 4, 3: seed gain 1.5, loss 0; then er = |3 - 2| / (2 + 1).
    const double sc = std::pow((1.0 / 3.0) * 0.6021505376344085 + 0.06451612903225806, 2);
    const double arsi_gain = 1.5 + sc * (0.0 - 1.5);
    const double arsi_loss = 0.0 + sc * (1.0 - 0.0);
    // LaguerreRsi(0.5) from 0 to 8: stages 4, -2, 1, -0.5; cu = 6 + 1.5, cd = 3.
    const double lrsi = 7.5 * 100.0 / 10.5;
    const double fisher_top = 0.5 * std::log(1.999 / 0.001);
    // FisherTransform(2): raw 1 then -1; v = 0.33, then -0.33 + 0.67 * 0.33.
    const double v2 = std::fma(-1.0, 0.33, 0.67 * 0.33);
    const double wave = 100.0 * (1.0 - std::exp(-0.5));
    return {
        {"Mom", {2}, closes({1, 2, 4, 3}), {kNone, kNone, 3, 1}},
        // A zero close n back gives 0 from every ratio form instead of an infinity.
        {"Roc", {1}, closes({2, 3, 0, 5}), {kNone, 50, -100, 0}},
        {"Rocp", {1}, closes({2, 3, 0, 5}), {kNone, 0.5, -1, 0}},
        {"Rocr", {1}, closes({2, 3, 0, 5}), {kNone, 1.5, 0, 0}},
        {"Rocr100", {1}, closes({2, 3, 0, 5}), {kNone, 150, 0, 0}},
        {"Cmo", {2}, closes({1, 2, 4, 3}), {kNone, kNone, 100, 100.0 / 3}},
        // Once the two rises have left, the running up-sum holds 5.6e-17, not 0: a flat window is 0,
        // not +100.
        {"Cmo", {2}, closes({0.1, 0.3, 0.7, 0.7, 0.7}), {kNone, kNone, 100, 100, 0}},
        // Seed gain 1.5, loss 0; then gain 1.5 * 1 * 0.5 = 0.75, loss 0.5; then 0.375 and 0.25.
        {"Rsi", {2}, closes({1, 2, 4, 3, 3}), {kNone, kNone, 100, 60, 60}},
        {"Rsi", {3}, closes({5, 5, 5, 5, 5}), {kNone, kNone, kNone, 50, 50}},
        // n = 1: f = 1 and g = 0, every stage passes its input through: up 100, down 0, still 50.
        {"Rsx", {1}, closes({1, 2, 1, 1}), {kNone, 100, 0, 50}},
        {"Rsx", {3}, closes({1, 2, 3, 4, 5}), {kNone, kNone, kNone, 100, 100}},
        // Momentum over 2 closes: 3, 1, -3; seed up 2, down 0; then up 2 / 2, down 3 / 2.
        {"Rmi", {2, 2}, closes({1, 2, 4, 3, 1}), {kNone, kNone, kNone, 100, 40}},
        {"AdaptiveRsi",
         {2},
         closes({1, 2, 4, 3}),
         {kNone, kNone, 100, arsi_gain * 100 / (arsi_gain + arsi_loss)}},
        {"AdaptiveRsi", {1}, closes({5, 5, 5}), {kNone, 50, 50}},
        // Never forgets: ten rising closes stay at 100, a fall of 3 after a gain of 9 gives 75.
        {"AnchoredRsi",
         {},
         closes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 7}),
         {kNone, 100, 100, 100, 100, 100, 100, 100, 100, 100, 75}},
        {"AnchoredRsi", {}, closes({4, 4}), {kNone, 50}},
        // RSI(2) 100 then 50; streak 1, 2, -1 with RSI(1) 100 then 0; no return below the newest.
        {"ConnorsRsi", {2, 1, 2}, closes({10, 11, 12, 11}), {kNone, kNone, 200.0 / 3, 50.0 / 3}},
        // The close after a zero close adds no return, so the rank window fills one close later.
        {"ConnorsRsi", {1, 1, 2}, closes({0, 1, 2, 3}), {kNone, kNone, kNone, 200.0 / 3}},
        {"ConnorsRsi", {1, 1, 1}, closes({3, 2, 1}), {kNone, kNone, 0}},  // a falling streak of -2 after -1
        {"LaguerreRsi", {0.5}, closes({0, 8}), {50, lrsi}},
        // gamma = 0: the stages are the last four closes (the first repeated): 4 3 2 1, then 3 4 3 2.
        {"LaguerreRsi", {0}, closes({1, 2, 3, 4, 3}), {50, 100, 100, 100, 200.0 / 3}},
        {"FisherRsi", {2}, closes({1, 2, 3, 3}), {kNone, kNone, fisher_top, fisher_top}},
        {"FisherRsi", {1}, closes({5, 5}), {kNone, 0}},
        // RSI(2) 100, 60, 60: the window of two RSI values is [100, 60], then [60, 60].
        {"StochRsi", {2, 2}, closes({1, 2, 4, 3, 3}), {kNone, kNone, kNone, 0, 50}},
        // Sma(2) 2, 2.5, 4; deviations 1, -0.5, 2.
        {"Tii", {2, 2}, closes({1, 3, 2, 6}), {kNone, kNone, 100.0 / 1.5, 80}},
        {"Tii", {2, 2}, closes({4, 4, 4}), {kNone, kNone, 50}},
        // The line through 1, 2, 4 is 23/6 at the newest close and 16/3 one step ahead.
        {"Cfo", {3}, closes({1, 2, 4}), {kNone, kNone, (4 - 23.0 / 6) * 100 / 4}},
        {"Cfo", {1}, closes({5, 6}), {0, 0}},
        {"Cfo", {2}, closes({1, 0}), {kNone, 0}},  // a zero close: 0, not an infinity
        {"TsfOscillator", {3}, closes({1, 2, 4}), {kNone, kNone, (4 - 16.0 / 3) * 100 / 4}},
        {"TsfOscillator", {2}, closes({1, 0}), {kNone, 0}},
        {"DisparityIndex", {2}, closes({1, 3, -3}), {kNone, 50, 0}},
        {"FisherTransform",
         {2},
         closes({1, 3, 2}),
         {kNone, 0.5 * std::log(1.33 / 0.67), 0.5 * std::log((1 + v2) / (1 - v2))}},
        {"FisherTransform", {2}, closes({4, 4}), {kNone, 0}},
        {"InverseFisherTransform", {0.5}, closes({2, -2, 0}), {std::tanh(1.0), std::tanh(-1.0), 0}},
        // n = 1: var is the current s, so w = 1 - exp(-1/2) whenever the close moved, 0 otherwise.
        {"WavePm", {1, 1}, closes({1, 3, 3, 2}), {kNone, wave, 0, wave}},
    };
}

TEST(MomentumMembers, HandComputedCloseMembers) {
    test::expect_sequences(close_cases());
}

// Alternating closes 0, 1, 0, ... keep the deviation of every 5 closes the same, so td = n (rounded
// and held within [5, 30]); the changes alternate, so the ratio tells how many of them were read.
TEST(DynamicMomentumIndex, ReadsTheLastTdChanges) {
    std::vector<double> alternating;
    for (int i = 0; i < 31; ++i) alternating.push_back(i % 2);  // the last change is a fall
    auto last = [&](double n) {
        auto h = make_handle("DynamicMomentumIndex", {n});
        return run(*h, closes(alternating)).back();
    };
    EXPECT_EQ(*last(5), 40.0);  // 2 rises, 3 falls
    EXPECT_EQ(*last(2), 40.0);  // at least 5 changes
    EXPECT_EQ(*last(6), 50.0);
    EXPECT_EQ(*last(7), 300.0 / 7);
    EXPECT_EQ(*last(100), 50.0);  // at most 30
    auto h = make_handle("DynamicMomentumIndex", {14});
    const auto values = run(*h, closes(std::vector<double>(31, 9.0)));
    EXPECT_FALSE(values[29]);
    EXPECT_EQ(*values[30], 50.0);  // a flat series: no change either way, 50 rather than 0/0
}

// ---------------------------------------------------------------------------------------------
// Hand-computed values: members of the bar

std::vector<Case> bar_cases() {
    const Bar b1 = bar(2, 3, 1, 2);
    const Bar b2 = bar(2, 4, 2, 3);
    const Bar b3 = bar(3, 5, 3, 5);
    const Bar flat = bar(7, 7, 7, 7);
    // AdaptiveCci(2) on typical prices 1, 3, 7: the first mean is 2; then er = 1.
    const double sc = std::pow(0.6021505376344085 + 0.06451612903225806, 2);
    const double mean = sc * (7 - 2) + 2;
    const double md = (std::fabs(3 - mean) + std::fabs(7 - mean)) / 2;
    // UltimateOscillator(1, 2, 3): pressures (2, 3), (1, 2), (1, 4).
    const double uo = (((2.0 / 6.0) * 2 + (1.0 / 4.0) * 4) + 4.0 / 9.0) * 100 / 7;
    // KasePermissionStochastic(2, 2): raw 100, 0, 50; fast 50 then one Ema step; slow their mean.
    const double fast = std::fma(2.0 / 3.0, 50.0, (1.0 - 2.0 / 3.0) * 50.0);
    // Inertia(1, 3): Rvi(1) gives 0.25, -0.25, 0.5; their line at the newest point.
    const double inertia = 0.5 / 3 + 0.125;
    return {
        // k 200/3 at the second bar, 100 at the third, where d = their mean.
        {"Stochastic", {2, 2}, {b1, b2, b3}, {kNone, kNone, 100}},
        {"Stochastic", {1, 1}, {flat, flat}, {50, 50}},  // no range: k = 50
        {"WilliamsR", {2}, {b1, b2, b3}, {kNone, -100.0 / 3, 0}},
        {"WilliamsR", {2}, {flat, flat}, {kNone, -50}},
        // Typical prices 1, 2, 6: mean 3, mean deviation 2.
        {"Cci", {3}, closes({1, 2, 6}), {kNone, kNone, 100}},
        {"Cci", {2}, closes({4, 4}), {kNone, 0}},
        // CCI(2) of 1, 2, 1, 5: +200/3, -200/3, +200/3; placed in the range of the last two.
        {"StochasticCci", {2}, closes({1, 2, 1, 5}), {kNone, kNone, 0, 100}},
        {"StochasticCci", {2}, closes({4, 4, 4}), {kNone, kNone, 50}},
        {"AdaptiveCci", {2}, closes({1, 3, 7}), {kNone, 1 / 0.015, (7 - mean) / (md * 0.015)}},
        {"AdaptiveCci", {2}, closes({4, 4, 4}), {kNone, 0, 0}},
        {"UltimateOscillator",
         {1, 2, 3},
         {bar(10, 10, 10, 10), bar(10, 12, 9, 11), bar(11, 13, 11, 12), bar(12, 12, 8, 9)},
         {kNone, kNone, kNone, uo}},
        // Every true range 0: each ratio is 0.5, so (1 + 2 + 0.5) * 100 / 7.
        {"UltimateOscillator", {1, 1, 1}, {flat, flat}, {kNone, 50}},
        {"IntradayMomentumIndex",
         {2},
         {bar(1, 3, 1, 3), bar(3, 3, 2, 2), bar(2, 2, 2, 2)},
         {kNone, 200.0 / 3, 0}},
        {"IntradayMomentumIndex", {1}, {flat}, {50}},
        // Once the two bodies have left, the running up-sum holds 5.6e-17: bars without a body are 50.
        {"IntradayMomentumIndex",
         {2},
         {bar(0.1, 0.3, 0.1, 0.3), bar(0.3, 0.7, 0.3, 0.7), bar(0.7, 0.7, 0.7, 0.7), bar(0.7, 0.7, 0.7, 0.7)},
         {kNone, 100, 100, 50}},
        {"BalanceOfPower", {}, {bar(10, 12, 8, 11), flat}, {0.25, 0}},
        {"Qstick", {2}, {bar(1, 3, 1, 3), bar(3, 3, 2, 2)}, {kNone, 0.5}},
        // Bodies over ranges; a window without range answers the previous value again.
        {"Rvi", {2}, {bar(1, 3, 1, 3), bar(3, 3, 2, 2), flat, flat}, {kNone, 1.0 / 3, -1, -1}},
        {"Rvi", {1}, {flat, bar(1, 3, 1, 3), flat}, {kNone, 1, 1}},
        {"Inertia",
         {1, 3},
         {bar(10, 12, 8, 11), bar(11, 12, 10, 10.5), bar(10, 12, 8, 12)},
         {kNone, kNone, inertia}},
        {"Inertia", {1, 1}, {bar(10, 12, 8, 11)}, {0.25}},  // one value is its own fit
        // No true range yet: nothing to answer; then atr = 2/3 * 2 and sma = 6.
        {"Pgo", {2}, {bar(5, 5, 5, 5), bar(5, 5, 5, 5), bar(5, 7, 5, 7)}, {kNone, kNone, 0.75}},
        // Heikin-Ashi bodies -0.25 and 12.25 - 10.375.
        {"HeikinAshiOscillator", {2}, {bar(10, 12, 8, 11), bar(11, 14, 11, 13)}, {kNone, 0.8125}},
        {"KasePermissionStochastic",
         {2, 2},
         {bar(5, 10, 0, 5), bar(5, 10, 0, 10), bar(5, 10, 0, 0), bar(5, 10, 0, 5)},
         {kNone, kNone, kNone, fast}},
        // Smoothing of 1: (11 - 6) * 100 / (12 * 0.5); no range gives 0.
        {"Smi", {2, 1, 1}, {bar(5, 10, 0, 5), bar(11, 12, 2, 11)}, {kNone, 500.0 / 6}},
        {"Smi", {1, 1, 1}, {flat}, {0}},
        // Slopes 2 (highs) and 1 (lows): upper max(10 + 2, 12) = 12, lower min(8 + 1, 9) = 9.
        {"ProjectionOscillator", {2}, {bar(9, 10, 8, 9), bar(11, 12, 9, 11)}, {kNone, 200.0 / 3}},
        {"ProjectionOscillator", {2}, {flat, flat}, {kNone, 50}},
        // The volume, not the close: volumes 1, 2, 4, 3 with a true division after the seed.
        {"VolumeRsi",
         {2},
         {bar(1, 1, 1, 1, 1), bar(9, 9, 9, 9, 2), bar(1, 1, 1, 1, 4), bar(1, 1, 1, 1, 3)},
         {kNone, kNone, 100, 60}},
    };
}

TEST(MomentumMembers, HandComputedBarMembers) {
    test::expect_sequences(bar_cases());
}

TEST(MomentumMembers, OutputsOfTheTwoFieldMembers) {
    auto stochastic = make_handle("Stochastic", {2, 2});
    run(*stochastic, {bar(2, 3, 1, 2), bar(2, 4, 2, 3), bar(3, 5, 3, 5)});
    const auto so = stochastic->output_values();
    ASSERT_EQ(so.size(), 2U);
    EXPECT_EQ(so[0].value, 100.0);
    EXPECT_NEAR(so[1].value, (200.0 / 3 + 100) / 2, 1e-12);

    auto kase = make_handle("KasePermissionStochastic", {2, 2});
    run(*kase, {bar(5, 10, 0, 5), bar(5, 10, 0, 10), bar(5, 10, 0, 0), bar(5, 10, 0, 5)});
    const auto ko = kase->output_values();
    ASSERT_EQ(ko.size(), 2U);
    EXPECT_EQ(ko[1].value, (50.0 + ko[0].value) / 2);  // the slow average's seed
}

// ---------------------------------------------------------------------------------------------
// Constructor rules, in their documented order

const char* const kZero = test::kPeriodZeroText;
const char* const kMax = test::kMaxPeriodText;
const char* const kGamma = "invalid period: LaguerreRSI gamma must be a finite value in [0, 1]";
const char* const kScale = "invalid period: scale must be a positive finite number";
const char* const kProjection = "invalid period: projection bands need period >= 2";

const test::ConstructorCase kCtorCases[] = {
    {"Rsi", {kTiny}, kZero},
    {"Rsi", {16777217}, kMax},
    {"Rsi", {16777216}, nullptr},
    {"Mom", {16777217}, kMax},
    {"Roc", {kTiny}, kZero},
    {"Rocr100", {16777217}, kMax},
    {"Cmo", {16777217}, kMax},
    {"Rsx", {kTiny}, kZero},
    {"Rmi", {kTiny, 16777217}, kZero},  // n before lag
    {"Rmi", {14, 16777217}, kMax},
    {"Rmi", {14, kTiny}, kZero},
    {"AdaptiveRsi", {16777217}, kMax},
    {"AnchoredRsi", {}, nullptr},
    {"ConnorsRsi", {16777217, kTiny, kTiny}, kMax},  // in parameter order
    {"ConnorsRsi", {3, kTiny, 16777217}, kZero},
    {"ConnorsRsi", {3, 2, 16777217}, kMax},
    {"LaguerreRsi", {1.5}, kGamma},
    {"LaguerreRsi", {-0.25}, kGamma},
    {"LaguerreRsi", {0}, nullptr},
    {"LaguerreRsi", {1}, nullptr},
    {"FisherRsi", {kTiny}, kZero},
    {"VolumeRsi", {16777217}, kMax},
    {"DynamicMomentumIndex", {kTiny}, kZero},
    {"DynamicMomentumIndex", {16777217}, kMax},
    // Only the RSI length is bounded; the stochastic window grows with its values.
    {"StochRsi", {16777217, kTiny}, kMax},
    {"StochRsi", {14, kTiny}, kZero},
    {"StochRsi", {14, 2e7}, nullptr},
    {"Stochastic", {kTiny, 3}, kZero},
    {"Stochastic", {14, 16777217}, kMax},
    {"StochasticCci", {16777217}, kMax},
    {"KasePermissionStochastic", {9, kTiny}, kZero},
    {"KasePermissionStochastic", {16777217, 3}, kMax},
    {"Smi", {kTiny, 3, 3}, kZero},
    {"Smi", {2e7, 3, 3}, nullptr},  // n is not bounded
    {"Smi", {10, 16777217, 3}, kMax},
    {"Smi", {10, 3, kTiny}, kZero},
    {"WilliamsR", {16777217}, kMax},
    {"Cci", {kTiny}, kZero},
    {"AdaptiveCci", {kTiny}, kZero},
    {"AdaptiveCci", {1}, "invalid period: adaptive CCI needs period >= 2"},
    {"AdaptiveCci", {16777217}, kMax},
    {"AdaptiveCci", {2}, nullptr},
    {"UltimateOscillator", {kTiny, 14, 28}, kZero},
    {"UltimateOscillator", {7, 14, kTiny}, kZero},
    {"UltimateOscillator", {2e7, 3e7, 16777217}, nullptr},  // no upper bound
    {"IntradayMomentumIndex", {16777217}, kMax},
    {"BalanceOfPower", {}, nullptr},
    {"Qstick", {kTiny}, kZero},
    {"Rvi", {16777217}, kMax},
    {"Tii", {16777217, 5}, kMax},
    {"Tii", {30, kTiny}, kZero},
    {"Tii", {30, 2e7}, nullptr},  // only ma_period is bounded
    {"Inertia", {kTiny, 14}, kZero},
    {"Inertia", {10, 16777217}, kMax},
    {"Cfo", {16777217}, kMax},
    {"TsfOscillator", {kTiny}, kZero},
    {"TsfOscillator", {1}, "invalid period: TSF oscillator needs period >= 2"},
    {"TsfOscillator", {16777217}, kMax},
    {"Pgo", {kTiny}, kZero},
    {"DisparityIndex", {16777217}, kMax},
    {"FisherTransform", {kTiny}, kZero},
    {"InverseFisherTransform", {0}, kScale},
    {"InverseFisherTransform", {-1}, kScale},
    {"InverseFisherTransform", {1e-300}, nullptr},
    {"HeikinAshiOscillator", {16777217}, kMax},
    {"WavePm", {14, kTiny}, kZero},
    {"WavePm", {16777217, 5}, kMax},
    // The rules of the projection bands, which check the lower bound first.
    {"ProjectionOscillator", {kTiny}, kProjection},
    {"ProjectionOscillator", {1}, kProjection},
    {"ProjectionOscillator", {16777217}, kMax},
};

TEST(MomentumConstructors, ChecksInOrderWithTheirTexts) {
    test::expect_constructor_cases(kCtorCases);
}

TEST(MomentumConstructors, KindsOfTheErrors) {
    EXPECT_EQ(Rsi::make(0).error().kind, IndicatorError::Kind::PeriodZero);
    EXPECT_EQ(LaguerreRsi::make(2).error().kind, IndicatorError::Kind::InvalidPeriod);
    // Non-finite reals never pass the registry, but the constructor refuses them too.
    EXPECT_EQ(LaguerreRsi::make(kNaN).error().kind, IndicatorError::Kind::InvalidPeriod);
}

// The lengths without an upper bound can reach 2^64 - 1; a warm-up summed from them stays at that
// ceiling rather than wrapping, and the windows grow only with what they receive.
TEST(MomentumConstructors, UnboundedLengthsSaturateTheirWarmupAndGrowWithTheData) {
    constexpr std::uint64_t kCeiling = std::numeric_limits<std::uint64_t>::max();
    EXPECT_EQ(make_handle("StochRsi", {14, kHuge})->warmup_period(), kCeiling);
    EXPECT_EQ(make_handle("Tii", {30, kHuge})->warmup_period(), kCeiling);
    EXPECT_EQ(make_handle("Smi", {kHuge, 3, 3})->warmup_period(), kCeiling);
    EXPECT_EQ(make_handle("UltimateOscillator", {1, kHuge, 1})->warmup_period(), kCeiling);
    auto uo = make_handle("UltimateOscillator", {kHuge, kHuge, kHuge});
    auto smi = make_handle("Smi", {kHuge, 3, 3});
    for (int i = 0; i < 1000; ++i) {
        const Bar b = bar(100 + i % 7, 110, 90, 100);
        EXPECT_FALSE(step(*uo, b));
        EXPECT_FALSE(step(*smi, b));
    }
}

}  // namespace
}  // namespace tolvane
