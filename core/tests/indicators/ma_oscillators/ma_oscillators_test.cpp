// Moving-average oscillators: hand-computed values of the members on short series, with the guards of
// their ratios, their tie rules and their seeding, and the constructor rules as one table. What every
// member must satisfy is checked by the property suite.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "handle_support.hpp"
#include "registry.hpp"

namespace tolvane {
namespace {

using test::bar;
using test::closes;
using test::kNone;

using Case = test::SequenceCase;

constexpr double kTiny = 1e-300;                 // a count the registry reads as 0
constexpr double kHuge = 1.8446744073709552e19;  // a count the registry reads as 2^64 - 1
constexpr double kAboveMax = 16777217;           // MAX_PERIOD + 1

// ---------------------------------------------------------------------------------------------
// Values

const Case kValueCases[] = {
    // Ema(1) is the close and Ema(2) seeds with the mean of two, then 2/3 x + 1/3 ema.
    {"Apo", {1, 2}, closes({1, 2, 4}), {kNone, 0.5, 4.0 - (8.0 / 3.0 + 0.5)}},
    // A slow average of exactly 0 gives 0 rather than an infinity.
    {"Ppo", {1, 2}, closes({1, -1, 3}), {kNone, 0.0, (3.0 - 2.0) * 100.0 / 2.0}},
    // The first close only stores; a zero previous close gives a ROC of 0; alpha1 = 1/2, alpha2 = 1.
    {"Pmo", {4, 2}, closes({0, 5, 10}), {kNone, 0.0, 10.0 * (0.5 * 100.0 + 0.5 * 0.0)}},
    // Triple Ema(1) is the close: the one-step percent change, 0 after a zero.
    {"Trix", {1}, closes({2, 3, 0, 5}), {kNone, 50.0, -100.0, 0.0}},
    // num = m, den = |m|: +-100, and 0 when nothing moved.
    {"Tsi", {1, 1}, closes({1, 3, 2, 2}), {kNone, 100.0, -100.0, 0.0}},
    // Weights 1:2:3:4 of the ROCs over 1..4 closes (each Sma of one value).
    {"Kst",
     {1, 2, 3, 4, 1, 1, 1, 1, 1},
     closes({1, 2, 4, 8, 16}),
     {kNone, kNone, kNone, kNone, 100.0 + 2.0 * 300.0 + 3.0 * 700.0 + 4.0 * 1500.0}},
    // ROC over 1 plus ROC over 2, through Wma(1).
    {"Coppock", {1, 2, 1}, closes({1, 2, 4}), {kNone, kNone, 100.0 + 300.0}},
    // n = 1: a buffer of two (n/2 + 2), shift 1: the previous close minus the close.
    {"Dpo", {1}, closes({1, 4, 2}), {kNone, -3.0, 2.0}},
    // n = 3: shift 2 over a buffer of three.
    {"Dpo", {3}, closes({1, 2, 6, 4}), {kNone, kNone, 1.0 - 3.0, 2.0 - 4.0}},
    // n = 4: shift 3, the oldest of the four.
    {"Dpo", {4}, closes({1, 2, 3, 10}), {kNone, kNone, kNone, 1.0 - 4.0}},
    // Median prices 1, 3, 4: Sma(1) - Sma(2).
    {"AwesomeOscillator", {1, 2}, {bar(1, 2, 0, 1), bar(3, 4, 2, 3), bar(4, 6, 2, 4)}, {kNone, 1.0, 0.5}},
    {"AwesomeOscillatorHistogram",
     {1, 2, 1},
     {bar(1, 2, 0, 1), bar(3, 4, 2, 3), bar(4, 6, 2, 4)},
     {kNone, kNone, 0.5 - 1.0}},
    {"AcceleratorOscillator",
     {1, 2, 2},
     {bar(1, 2, 0, 1), bar(3, 4, 2, 3), bar(4, 6, 2, 4)},
     {kNone, kNone, 0.5 - 0.75}},
    // Bull power: high - Ema(1) of the close.
    {"ElderRay", {1}, {bar(10, 12, 9, 11), bar(11, 15, 10, 13)}, {1.0, 2.0}},
    // The impulse: both rising +1, both falling -1, a flat average 0. The first pair (close 3) only stores.
    {"ElderImpulse",
     {1, 1, 2, 2},
     closes({1, 3, 7, 15, 0, 100, 50, 50}),
     {kNone, kNone, kNone, 1.0, -1.0, 1.0, -1.0, 0.0}},
    // A flat MACD has no range: both stochastics are 0.
    {"Stc", {1, 2, 2, 0.5}, closes({5, 5, 5, 5, 5}), {kNone, kNone, kNone, 0.0, 0.0}},
    // A flat series: the deviation is nothing, ci is forced to 0 rather than 0/0.
    {"WaveTrend", {2, 2, 1}, closes({100, 100, 100, 100, 100}), {kNone, kNone, kNone, 0.0, 0.0}},
};

TEST(MaOscillators, HandComputedValues) {
    test::expect_sequences(kValueCases);
}

// The stochastic of the MACD line over a window of two, smoothed by factor 1/2 from its first value.
TEST(MaOscillators, StcSmoothsEachStochasticFromItsFirstValue) {
    // Ema(1) - Ema(2): closes 0, 0, 3, 0 give macd 0, 3 - 2 = 1, 0 - 2/3.
    auto h = test::make_handle("Stc", {1, 2, 2, 0.5});
    ASSERT_TRUE(h);
    const auto got = test::run(*h, closes({0, 0, 3, 0}));
    // First stage: k = 100 over (0, 1), then 0 over (1, -2/3): pf = 100, then (0 - 100) / 2 + 100 = 50.
    // Second stage over (100, 50): k = 0, its first value.
    test::expect_sequence("Stc", got, {kNone, kNone, kNone, 0.0});
}

// MacdFix is MACD 12/26, and MacdHistogram its third output, bit for bit.
TEST(MaOscillators, MacdVariantsAgreeWithMacd) {
    auto macd = test::make_handle("MacdIndicator", {12, 26, 5});
    auto fix = test::make_handle("MacdFix", {5});
    auto hist = test::make_handle("MacdHistogram", {12, 26, 5});
    ASSERT_TRUE(macd && fix && hist);
    for (int i = 0; i < 60; ++i) {
        const auto b = test::flat_bar(100.0 + std::sin(i * 0.7) * 5.0);
        const auto m = test::step(*macd, b);
        const auto f = test::step(*fix, b);
        const auto h = test::step(*hist, b);
        ASSERT_EQ(m.has_value(), i >= 29) << i;
        ASSERT_EQ(f.has_value(), m.has_value());
        ASSERT_EQ(h.has_value(), m.has_value());
        if (!m) continue;
        EXPECT_EQ(*f, *m);
        EXPECT_EQ(test::values_of(*fix), test::values_of(*macd));
        EXPECT_EQ(*h, test::values_of(*macd)[2]);
    }
}

// ---------------------------------------------------------------------------------------------
// Constructor rules

constexpr const char* kZero = test::kPeriodZeroText;
constexpr const char* kMax = test::kMaxPeriodText;

const test::CtorCase kConstructorCases[] = {
    {"Apo", {5, 5}, "invalid period: APO fast period must be strictly less than slow"},
    {"Apo", {kTiny, 5}, kZero},
    {"Apo", {6, kTiny}, kZero},  // zero before the ordering rule
    {"Apo", {1, kAboveMax}, kMax},
    {"Ppo", {26, 12}, "invalid period: PPO fast period must be < slow period"},
    {"Ppo", {1, 2}, nullptr},
    // The signal length is checked first, then the PPO rules.
    {"PpoHistogram", {5, 5, kAboveMax}, kMax},
    {"PpoHistogram", {5, 5, kTiny}, kZero},
    {"PpoHistogram", {5, 5, 9}, "invalid period: PPO fast period must be < slow period"},
    {"MacdIndicator", {26, 12, 9}, "invalid period: fast period must be strictly less than slow period"},
    {"MacdIndicator", {26, 12, kTiny}, kZero},  // every zero before the ordering rule
    {"MacdIndicator", {12, 26, kAboveMax}, kMax},
    {"MacdHistogram", {12, 12, 9}, "invalid period: fast period must be strictly less than slow period"},
    {"MacdFix", {kTiny}, kZero},
    {"MacdFix", {kAboveMax}, kMax},
    {"ZeroLagMacd", {3, 2, 1}, "invalid period: ZeroLagMACD fast period must be strictly less than slow"},
    {"ZeroLagMacd", {1, 2, kAboveMax}, kMax},
    {"Pmo", {1, 10}, "invalid period: PMO smoothing periods must be >= 2"},
    {"Pmo", {10, 1}, "invalid period: PMO smoothing periods must be >= 2"},
    {"Pmo", {kTiny, 10}, kZero},
    {"Pmo", {kHuge, kHuge}, nullptr},  // no upper bound
    {"Trix", {kTiny}, kZero},
    {"Trix", {kAboveMax}, kMax},
    {"Tsi", {kAboveMax, kTiny}, kZero},  // zero lengths before the bounds
    {"Kst", {1, 1, 1, 1, 1, 1, 1, 1, kTiny}, kZero},
    {"Kst", {1, 1, 1, kAboveMax, 1, 1, 1, 1, 1}, kMax},
    {"Coppock", {kAboveMax, 1, 1}, kMax},
    {"Dpo", {kTiny}, kZero},
    {"AwesomeOscillator", {34, 5}, "invalid period: AO fast period must be strictly less than slow"},
    {"AwesomeOscillatorHistogram",
     {5, 5, 1},
     "invalid period: AwesomeOscillatorHistogram fast must be strictly less than slow"},
    {"AwesomeOscillatorHistogram", {5, 34, kTiny}, kZero},
    {"AwesomeOscillatorHistogram", {5, 34, kHuge}, nullptr},  // the lag has no upper bound
    // The AO rules, then n.
    {"AcceleratorOscillator",
     {5, 5, kTiny},
     "invalid period: AO fast period must be strictly less than slow"},
    {"AcceleratorOscillator", {5, 34, kAboveMax}, kMax},
    // ema_period first, then the MACD rules.
    {"ElderImpulse", {kAboveMax, 26, 12, 9}, kMax},
    {"ElderImpulse", {13, 26, 12, 9}, "invalid period: fast period must be strictly less than slow period"},
    {"ElderRay", {kTiny}, kZero},
    {"DerivativeOscillator", {14, 5, 3, kTiny}, kZero},
    {"DerivativeOscillator", {14, kAboveMax, 3, 9}, kMax},
    // Zeros, the ordering, the factor, then the bounds of fast and slow; the cycle has none.
    {"Stc", {23, 50, kTiny, 0.5}, kZero},
    {"Stc", {50, 23, 10, 0.0}, "invalid period: STC fast period must be strictly less than slow"},
    {"Stc", {23, 50, 10, 0.0}, "invalid period: STC factor must be a finite value in (0, 1]"},
    {"Stc", {23, 50, 10, 1.5}, "invalid period: STC factor must be a finite value in (0, 1]"},
    {"Stc", {1, kAboveMax, 10, 2.0}, "invalid period: STC factor must be a finite value in (0, 1]"},
    {"Stc", {1, kAboveMax, 10, 1.0}, kMax},
    {"Stc", {23, 50, kHuge, 1.0}, nullptr},
    {"Qqe", {14, 5, 0.0}, "invalid period: QQE factor must be a finite positive value"},
    {"Qqe", {14, kTiny, -1.0}, kZero},
    {"Qqe", {kAboveMax, 5, -1.0}, "invalid period: QQE factor must be a finite positive value"},
    {"Qqe", {kAboveMax, 5, 4.2}, kMax},
    {"WaveTrend", {10, 21, kTiny}, kZero},
    {"WaveTrend", {10, kAboveMax, 4}, kMax},
};

TEST(MaOscillators, ConstructorRules) {
    test::expect_constructor_cases(kConstructorCases);
}

// A lag or cycle beyond any data must not reserve its storage up front: it builds and never answers.
TEST(MaOscillators, UnboundedLengthsBuildWithoutReserving) {
    for (const char* name : {"AwesomeOscillatorHistogram", "Stc"}) {
        auto h = std::string(name) == "Stc" ? test::make_handle(name, {1, 2, kHuge, 1.0})
                                            : test::make_handle(name, {1, 2, kHuge});
        ASSERT_TRUE(h) << name;
        EXPECT_EQ(h->warmup_period(), static_cast<std::uint64_t>(-1)) << name;
        for (double x : {1.0, 2.0, 3.0}) EXPECT_FALSE(test::step(*h, test::flat_bar(x))) << name;
    }
}

}  // namespace
}  // namespace tolvane
