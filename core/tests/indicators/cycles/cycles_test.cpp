// Cycle and spectral filters: hand-computed values of the filters on short series, their start-up
// substitutes, and the constructor rules. What every member must satisfy is checked by the property
// suite.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

#include "blocks/ehlers_stages.hpp"
#include "handle_support.hpp"
#include "indicators/cycles/autocorrelation_periodogram.hpp"
#include "indicators/cycles/bandpass_filter.hpp"
#include "indicators/cycles/decycler_oscillator.hpp"
#include "indicators/cycles/empirical_mode_decomposition.hpp"
#include "registry.hpp"

namespace tolvane {
namespace {

using test::closes;
using test::kNone;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kTiny = 1e-300;  // a count the registry reads as 0, reaching the constructor's zero rule

using Case = test::SequenceCase;

double alpha_of(double w) {
    return (std::cos(w) + std::sin(w) - 1.0) / std::cos(w);
}

// ---------------------------------------------------------------------------------------------
// Filter stages

TEST(FilterStages, SuperSmootherCoefficientsOfLengthTenMatchTheirKnownValues) {
    const auto c = SuperSmootherCoefficients::for_length(10);
    EXPECT_NEAR(c.c1, 0.2531948016118099, 1e-15);
    EXPECT_NEAR(c.c2, 1.1580458998309644, 1e-15);
    EXPECT_NEAR(c.c3, -0.4112407014427743, 1e-15);
    // Unity gain: a constant passes unchanged.
    EXPECT_NEAR(c.c1 + c.c2 + c.c3, 1.0, 1e-15);
}

TEST(FilterStages, OnePoleHighpassOfLengthFortyEightHasItsKnownAlpha) {
    EXPECT_NEAR(alpha_of(2.0 * std::numbers::pi / 48.0), 0.1230235370072432, 1e-15);
}

// ---------------------------------------------------------------------------------------------
// Hand-computed values

std::vector<Case> close_cases() {
    // Two-pole high-pass of length 10 on 1, 2, 4, 3: 0, 0, then (4 - 4 + 1) k0, then
    // (3 - 8 + 2) k0 + k1 hp3.
    const double a2 = alpha_of(4.442212012175967 / 10.0);
    const double k0 = (1.0 - 0.5 * a2) * (1.0 - 0.5 * a2);
    const double k1 = 2.0 * (1.0 - a2);
    const double hp3 = 1.0 * k0;
    const double hp4 = -3.0 * k0 + k1 * hp3;
    // Super smoother of length 4 on 1, 2, 4, 3: the input for two closes, then the recurrence.
    const auto s = SuperSmootherCoefficients::for_length(4);
    const double ss3 = (s.c1 * 3.0 + s.c2 * 2.0) + s.c3 * 1.0;
    const double ss4 = (s.c1 * 3.5 + s.c2 * ss3) + s.c3 * 2.0;
    // Roofing filter (4, 10) on 1, 2, 4: high-pass 0, (2 - 1)(1 - a/2), then its recurrence; the
    // smoother passes the first two through.
    const double a1 = alpha_of(2.0 * std::numbers::pi / 10.0);
    const double r2 = 1.0 - 0.5 * a1;
    const double r3 = (1.0 - a1) * r2 + 2.0 * (1.0 - 0.5 * a1);
    const double roof3 = (s.c1 * ((r3 + r2) * 0.5) + s.c2 * r2) + s.c3 * 0.0;
    // Band-pass of length 20, bandwidth 0.3 on 1, 2, 4, 3.
    const double beta = std::cos(2.0 * std::numbers::pi / 20.0);
    const double gamma = 1.0 / std::cos(4.0 * std::numbers::pi * 0.3 / 20.0);
    const double alpha = gamma - std::sqrt(gamma * gamma - 1.0);
    const double bp3 = 3.0 * ((1.0 - alpha) * 0.5);
    const double bp4 = 1.0 * ((1.0 - alpha) * 0.5) + (1.0 + alpha) * beta * bp3;
    // EvenBetterSinewave(4, 10): alpha1 = 0, so hp = (x - x1) * 0.5: 0, 0.5, 1; filt 0, 0.5, then the
    // smoother of length 10.
    const auto s10 = SuperSmootherCoefficients::for_length(10);
    const double f3 = (s10.c1 * 0.75 + s10.c2 * 0.5) + s10.c3 * 0.0;
    const double ebsw3 = ((f3 + 0.5 + 0.0) / 3.0) / std::sqrt((f3 * f3 + 0.25 + 0.0) / 3.0);
    const double cyber4 = 0.5625 * (16.0 / 6 - 8 + 2) + 1.0625 - 0.25 * 0.5;
    // EmpiricalModeDecomposition(10, 0.01): a window of one band-pass value (bandwidth 0.125), so both
    // extremes are bp; every smoother passes its first two inputs (0, 0) through and then gives
    // c1 * midpoint(x, 0) for the third, so mean = c1 bp3 / 2 and the value c1 (bp3 - mean) / 2.
    const double emd_gamma = 1.0 / std::cos(std::numbers::pi / 20.0);
    const double emd_alpha = emd_gamma - std::sqrt(emd_gamma * emd_gamma - 1.0);
    const double emd_bp3 = 3.0 * ((1.0 - emd_alpha) * 0.5);
    const double emd3 = s10.c1 * ((emd_bp3 - s10.c1 * (emd_bp3 * 0.5)) * 0.5);
    std::vector<double> flat(16, 7.0);
    std::vector<double> flat_want(13, kNone);
    flat_want.insert(flat_want.end(), {4, 4, 4});
    return {
        {"HighpassFilter", {10}, closes({1, 2, 4, 3}), {0, 0, hp3, hp4}},
        {"Decycler", {10}, closes({1, 2, 4, 3}), {1, 2, 4 - hp3, 3 - hp4}},
        {"SuperSmoother", {4}, closes({1, 2, 4, 3}), {1, 2, ss3, ss4}},
        {"SuperSmoother", {7}, closes({5, 5, 5, 5, 5}), {5, 5, 5, 5, 5}},
        {"RoofingFilter", {4, 10}, closes({1, 2, 4}), {0, r2, roof3}},
        {"BandpassFilter", {20, 0.3}, closes({1, 2, 4, 3}), {0, 0, bp3, bp4}},
        // Weights 1, 2, 3 from the newest close: 2 - (3 + 4 + 3) / 6.
        {"CenterOfGravity", {3}, closes({1, 2, 3}), {kNone, kNone, 2 - 10.0 / 6}},
        // A window summing to zero has no centre.
        {"CenterOfGravity", {2}, closes({1, -1, 1}), {kNone, 0, 0}},
        // alpha 0.5: (x - 2 x1 + x2) / 4 with missing closes replaced (0, then 0.5); the recurrence from
        // the third close on the close itself as smooth, then on (1 + (4 + (8 + 3))) / 6.
        {"CyberneticCycle", {3}, closes({1, 2, 4, 3}), {0, 0.5, 1.0625, cyber4}},
        // alpha 0.5: (x + 2 x1 + x2) / 4 for six closes (the second close stands in for its missing x2),
        // then the recurrence.
        {"InstantaneousTrendline", {3}, closes({1, 2, 4, 3, 5, 6, 8}), {1, 1.5, 2.25, 3.25, 3.75, 4.75, 6.5}},
        // The first smoothed noise is its own peak; the next is measured against 0.991 of it.
        {"UniversalOscillator", {10}, closes({1, 2, 4, 3}), {kNone, kNone, 1, 0.5 / (0.991 * 1.5)}},
        {"UniversalOscillator", {10}, closes({5, 5, 5, 5}), {kNone, kNone, 0, 0}},
        // Length 1: the smoother passes 1 and 2 through. Reflex measures against the line joining
        // them, which they sit on; Trendflex's first mean 1 over sqrt(0.04 * 1) is 5.
        {"Reflex", {1}, closes({1, 2}), {kNone, 0}},
        {"Trendflex", {1}, closes({1, 2}), {kNone, 5}},
        // A window of one value has no range; with two, the rising filtered close is at its top.
        {"EhlersStochastic", {1}, closes({1, 2, 4}), {0, 0, 0}},
        {"EhlersStochastic", {2}, closes({1, 2}), {kNone, 1}},
        {"EvenBetterSinewave", {4, 10}, closes({1, 2, 4}), {kNone, kNone, ebsw3}},
        {"EmpiricalModeDecomposition", {10, 0.01}, closes({1, 2, 4}), {0, 0, emd3}},
        // A constant close has no correlation and no power: the shortest period, from max_period + 3.
        {"AutocorrelationPeriodogram", {4, 10.0 + 1}, closes(flat), flat_want},
    };
}

TEST(CycleMembers, HandComputedCloseMembers) {
    test::expect_sequences(close_cases());
}

TEST(CycleMembers, DecyclerOscillatorIsTheSlowHighpassMinusTheFast) {
    auto osc = DecyclerOscillator::make(4, 9);
    ASSERT_TRUE(osc);
    TwoPoleHighpass fast(4);
    TwoPoleHighpass slow(9);
    for (const double x : {10.0, 12.0, 9.0, 15.0, 14.0, 11.0, 18.0}) {
        const double f = fast.next(x);
        const double sl = slow.next(x);
        EXPECT_DOUBLE_EQ(*osc->update(x), (x - f) - (x - sl)) << x;
    }
}

TEST(CycleMembers, EvenBetterSinewaveStaysWithinUnitRange) {
    auto h = test::make_handle("EvenBetterSinewave", {3, 2});
    ASSERT_TRUE(h);
    std::vector<double> series;
    for (int i = 0; i < 200; ++i) series.push_back(100.0 + 30.0 * std::sin(i * 0.7) + (i % 7) * 3.0);
    for (const auto& v : test::run(*h, closes(series)))
        if (v) {
            EXPECT_TRUE(*v >= -1.0 && *v <= 1.0) << *v;
        }
}

// The window of w = max(round(fraction n), 1) band-pass values, halves rounded away from zero, decides
// the first value.
TEST(CycleMembers, EmpiricalModeDecompositionWindowFromTheFraction) {
    for (const auto& [n, fraction, w] :
         std::vector<std::tuple<double, double, std::uint64_t>>{{20, 0.5, 10},
                                                                {20, 0.025, 1},
                                                                {20, 0.074, 1},
                                                                {20, 0.075, 2},
                                                                {10, 1.0, 10},
                                                                {3, 0.5, 2},
                                                                {1, 1e-300, 1}}) {
        auto h = test::make_handle("EmpiricalModeDecomposition", {n, fraction});
        ASSERT_TRUE(h) << n << " " << fraction;
        EXPECT_EQ(h->warmup_period(), w) << n << " " << fraction;
        std::vector<double> series;
        for (std::uint64_t i = 0; i < w + 2; ++i) series.push_back(100.0 + static_cast<double>(i * 7 % 5));
        const auto values = test::run(*h, closes(series));
        for (std::size_t i = 0; i < values.size(); ++i)
            EXPECT_EQ(values[i].has_value(), i + 1 >= w) << n << " " << fraction << " " << i;
    }
}

// On a pure cycle the periodogram settles near its period; the centre of the band above half power
// never leaves [min_period, max_period].
TEST(CycleMembers, AutocorrelationPeriodogramFindsThePeriodOfASine) {
    for (const double period : {14.0, 20.0, 30.0}) {
        auto h = test::make_handle("AutocorrelationPeriodogram", {10, 48});
        ASSERT_TRUE(h);
        std::vector<double> series;
        for (int i = 0; i < 400; ++i)
            series.push_back(100.0 + 5.0 * std::sin(2.0 * std::numbers::pi * i / period));
        const auto values = test::run(*h, closes(series));
        for (const auto& v : values)
            if (v) {
                EXPECT_TRUE(*v >= 10.0 && *v <= 48.0) << *v;
            }
        EXPECT_NEAR(*values.back(), period, 0.1 * period) << period;
    }
}

// A steady cycle is cycle mode (0): its phase advances at the cycle's rate and the smoothed price stays
// near its trendline. A steady 2 % growth is trend mode (1): the smoothed price runs away from a
// trendline that averages a whole cycle of it.
TEST(HilbertMembers, HtTrendModeTellsACycleFromATrend) {
    std::vector<double> cycle;
    std::vector<double> growth;
    for (int i = 0; i < 300; ++i) {
        cycle.push_back(100.0 + std::sin(2.0 * std::numbers::pi * i / 20.0));
        growth.push_back(100.0 * std::pow(1.02, i));
    }
    for (const auto& [series, mode] : {std::pair{cycle, 0.0}, std::pair{growth, 1.0}}) {
        auto h = test::make_handle("HtTrendMode", {});
        ASSERT_TRUE(h);
        const auto values = test::run(*h, closes(series));
        for (std::size_t i = 150; i < values.size(); ++i) {
            ASSERT_TRUE(values[i].has_value());
            EXPECT_EQ(*values[i], mode) << i;
        }
    }
}

// A close near the top of the doubles overflows the homodyne products. The pipeline lets it pass
// without taking an infinite or NaN value into its recursion, so the period follows the data again
// once the close has left the windows, and every member answers finite values again.
TEST(HilbertMembers, RecoverFromAnOverflowingClose) {
    std::vector<double> series;
    for (int i = 0; i < 150; ++i) series.push_back(100.0 + 5.0 * std::sin(2.0 * std::numbers::pi * i / 15.0));
    series.push_back(1e300);
    for (int i = 0; i < 300; ++i) series.push_back(100.0 + 5.0 * std::sin(2.0 * std::numbers::pi * i / 30.0));
    for (const auto& [name, params] :
         std::vector<std::pair<const char*, std::vector<double>>>{{"HilbertDominantCycle", {}},
                                                                  {"HtDcPhase", {}},
                                                                  {"HtTrendMode", {}},
                                                                  {"SineWave", {}},
                                                                  {"HtPhasor", {}},
                                                                  {"Mama", {0.5, 0.5}}}) {
        auto h = test::make_handle(name, params);
        ASSERT_TRUE(h) << name;
        const auto values = test::run(*h, closes(series));
        for (std::size_t i = series.size() - 100; i < series.size(); ++i) {
            ASSERT_TRUE(values[i].has_value()) << name << " " << i;
            EXPECT_TRUE(std::isfinite(*values[i])) << name << " " << i;
        }
        if (std::string(name) == "HilbertDominantCycle") {
            EXPECT_NEAR(*values.back(), 30.0, 1.5);
        }
    }
}

// The Hilbert members: first values at their documented closes, and the adaptive cycle's range.
TEST(HilbertMembers, FirstValuesAndRanges) {
    std::vector<double> series;
    for (int i = 0; i < 300; ++i)
        series.push_back(100.0 + 10.0 * std::sin(i * 2.0 * std::numbers::pi / (8 + i % 30)));
    for (const auto& [name, params, first] :
         std::vector<std::tuple<const char*, std::vector<double>, std::size_t>>{
             {"HtPhasor", {}, 19},
             {"Mama", {0.5, 0.05}, 33},
             {"Fama", {0.5, 0.05}, 33},
             {"HilbertDominantCycle", {}, 50},
             {"HtDcPhase", {}, 50},
             {"HtTrendMode", {}, 50},
             {"SineWave", {}, 50},
             {"AdaptiveCycle", {}, 50}}) {
        auto h = test::make_handle(name, params);
        ASSERT_TRUE(h) << name;
        const auto values = test::run(*h, closes(series));
        for (std::size_t i = 0; i < values.size(); ++i)
            EXPECT_EQ(values[i].has_value(), i + 1 >= first) << name << " " << i;
        if (std::string(name) == "AdaptiveCycle") {
            for (const auto& v : values) {
                if (v) {
                    EXPECT_TRUE(*v >= 3 && *v <= 25 && *v == std::round(*v)) << *v;
                }
            }
        }
        if (std::string(name) == "SineWave") {
            for (const auto& v : values) {
                if (v) {
                    EXPECT_TRUE(*v >= -1.0 && *v <= 1.0) << *v;
                }
            }
        }
        if (std::string(name) == "HtTrendMode") {
            for (const auto& v : values) {
                if (v) {
                    EXPECT_TRUE(*v == 0.0 || *v == 1.0) << *v;
                }
            }
        }
        if (std::string(name) == "HtDcPhase") {
            for (const auto& v : values) {
                if (v) {
                    EXPECT_LE(*v, 315.0);
                }
            }
        }
    }
}

// A close that is not finite gives nothing and leaves the recursion where it was.
TEST(CycleMembers, RejectedClosesChangeNothing) {
    std::vector<double> series = {1, 2, 4, 3, 7, 6};
    for (int i = 0; i < 60; ++i) series.push_back(5.0 + (i * 7 % 11));
    for (const auto& [name, params] :
         std::vector<std::pair<const char*, std::vector<double>>>{{"HighpassFilter", {5}},
                                                                  {"SuperSmoother", {5}},
                                                                  {"RoofingFilter", {5, 12}},
                                                                  {"BandpassFilter", {10, 0.25}},
                                                                  {"CyberneticCycle", {4}},
                                                                  {"InstantaneousTrendline", {4}},
                                                                  {"UniversalOscillator", {4}},
                                                                  {"Reflex", {3}},
                                                                  {"EhlersStochastic", {3}},
                                                                  {"EvenBetterSinewave", {10, 4}},
                                                                  {"Mama", {0.5, 0.05}},
                                                                  {"SineWave", {}},
                                                                  {"HtTrendMode", {}},
                                                                  {"AutocorrelationPeriodogram", {4, 11}},
                                                                  {"EmpiricalModeDecomposition", {6, 0.5}},
                                                                  {"HilbertDominantCycle", {}}}) {
        auto clean = test::make_handle(name, params);
        auto gapped = test::make_handle(name, params);
        ASSERT_TRUE(clean && gapped) << name;
        const auto want = test::run(*clean, closes(series));
        std::vector<double> with_gaps = {1, 2, kNaN, 4, 3, std::numeric_limits<double>::infinity(), 7, 6};
        with_gaps.insert(with_gaps.end(), series.begin() + 6, series.end());
        const auto got = test::run(*gapped, closes(with_gaps));
        std::vector<double> expected;
        std::size_t j = 0;
        for (const double x : with_gaps) {
            if (!std::isfinite(x)) {
                expected.push_back(kNone);
                continue;
            }
            expected.push_back(want[j].value_or(kNone));
            ++j;
        }
        test::expect_sequence(name, got, expected);
    }
}

// ---------------------------------------------------------------------------------------------
// Constructor rules, in their documented order

const char* const kZero = test::kPeriodZeroText;
const char* const kMax = test::kMaxPeriodText;
const char* const kBandwidth = "invalid parameter: bandpass bandwidth must be in (0, 1)";
const char* const kFastSlow = "invalid period: fast period must be strictly less than slow period";
const char* const kLimits =
    "invalid period: fast_limit, slow_limit must satisfy 0 < slow_limit <= fast_limit <= 1";
const char* const kLpHp = "invalid period: lp_period must be strictly less than hp_period";
const char* const kAvgLength =
    "invalid period: autocorrelation periodogram needs AvgLength < min_period < max_period";
const char* const kFraction = "invalid period: fraction must be in (0, 1]";

const test::ConstructorCase kCtorCases[] = {
    {"SuperSmoother", {kTiny}, kZero},
    {"SuperSmoother", {16777217}, kMax},
    {"SuperSmoother", {16777216}, nullptr},
    {"HighpassFilter", {kTiny}, kZero},
    {"HighpassFilter", {16777217}, kMax},
    {"Decycler", {kTiny}, kZero},
    {"Decycler", {16777217}, kMax},
    {"BandpassFilter", {kTiny, 0.5}, kZero},
    {"BandpassFilter", {16777217, 0.5}, kMax},  // the length before the bandwidth
    {"BandpassFilter", {16777217, 1.0}, kMax},
    {"BandpassFilter", {20, 1.0}, kBandwidth},
    {"BandpassFilter", {20, 0.0}, kBandwidth},
    {"BandpassFilter", {20, -0.5}, kBandwidth},
    {"BandpassFilter", {20, 0.999}, nullptr},
    {"DecyclerOscillator", {kTiny, 20}, kZero},
    {"DecyclerOscillator", {20, kTiny}, kZero},
    {"DecyclerOscillator", {20, 20}, kFastSlow},
    {"DecyclerOscillator", {30, 20}, kFastSlow},
    {"DecyclerOscillator", {10, 16777217}, kMax},
    {"DecyclerOscillator", {16777217, 16777218}, kMax},
    {"RoofingFilter", {kTiny, 48}, kZero},
    {"RoofingFilter", {10, kTiny}, kZero},
    {"RoofingFilter", {48, 48}, kLpHp},
    {"RoofingFilter", {16777217, 16777218}, kMax},
    {"CenterOfGravity", {kTiny}, kZero},
    {"CenterOfGravity", {16777217}, kMax},
    {"CyberneticCycle", {kTiny}, kZero},
    {"CyberneticCycle", {16777217}, kMax},
    {"InstantaneousTrendline", {16777217}, kMax},
    {"UniversalOscillator", {kTiny}, kZero},
    {"UniversalOscillator", {16777217}, kMax},
    {"Reflex", {kTiny}, kZero},
    {"Reflex", {16777217}, kMax},
    {"Trendflex", {16777217}, kMax},
    {"EhlersStochastic", {kTiny}, kZero},
    {"EhlersStochastic", {16777217}, kMax},
    {"EvenBetterSinewave", {kTiny, 10}, kZero},
    {"EvenBetterSinewave", {40, kTiny}, kZero},
    {"EvenBetterSinewave", {40, 16777217}, kMax},
    // Only ss_period is bounded; hp_period sizes nothing.
    {"EvenBetterSinewave", {1e12, 10}, nullptr},
    {"Mama", {0.05, 0.5}, kLimits},
    {"Mama", {1.5, 0.5}, kLimits},
    {"Mama", {0.5, kTiny}, nullptr},
    {"Mama", {1, 1}, nullptr},
    {"Fama", {0.05, 0.5}, kLimits},
    {"Fama", {0.5, -0.1}, kLimits},
    // Only lp_period is bounded; hp_period sizes nothing.
    {"RoofingFilter", {10, 1e12}, nullptr},
    {"AutocorrelationPeriodogram", {kTiny, 48}, kZero},
    {"AutocorrelationPeriodogram", {10, kTiny}, kZero},
    {"AutocorrelationPeriodogram", {3, 48}, kAvgLength},
    {"AutocorrelationPeriodogram", {3, 10}, kAvgLength},  // the averaging rule before the smoother's
    {"AutocorrelationPeriodogram", {48, 48}, kAvgLength},
    {"AutocorrelationPeriodogram", {49, 48}, kAvgLength},
    // The built-in smoother of length 10 speaks as a roofing filter whose hp_period is max_period.
    {"AutocorrelationPeriodogram", {4, 10}, kLpHp},
    {"AutocorrelationPeriodogram", {5, 6}, kLpHp},
    {"AutocorrelationPeriodogram", {4, 11}, nullptr},
    {"AutocorrelationPeriodogram", {10, 16777217}, kMax},
    {"EmpiricalModeDecomposition", {kTiny, 0.5}, kZero},
    {"EmpiricalModeDecomposition", {16777217, 0.5}, kMax},
    {"EmpiricalModeDecomposition", {16777217, 2.0}, kMax},  // the length before the fraction
    {"EmpiricalModeDecomposition", {20, 0.0}, kFraction},
    {"EmpiricalModeDecomposition", {20, -0.5}, kFraction},
    {"EmpiricalModeDecomposition", {20, 1.0000001}, kFraction},
    {"EmpiricalModeDecomposition", {20, 1.0}, nullptr},
};

TEST(CycleConstructors, ChecksInOrderWithTheirTexts) {
    test::expect_constructor_cases(kCtorCases);
}

TEST(CycleConstructors, KindsOfTheErrors) {
    EXPECT_EQ(BandpassFilter::make(0, 0.5).error().kind, IndicatorError::Kind::PeriodZero);
    EXPECT_EQ(BandpassFilter::make(20, 1.0).error().kind, IndicatorError::Kind::InvalidParameter);
    // Non-finite reals never pass the registry, but the constructor refuses them too.
    EXPECT_EQ(BandpassFilter::make(20, kNaN).error().kind, IndicatorError::Kind::InvalidParameter);
    EXPECT_EQ(DecyclerOscillator::make(5, 5).error().kind, IndicatorError::Kind::InvalidPeriod);
    EXPECT_EQ(EmpiricalModeDecomposition::make(20, kNaN).error().kind, IndicatorError::Kind::InvalidPeriod);
    EXPECT_EQ(AutocorrelationPeriodogram::make(0, 0).error().kind, IndicatorError::Kind::PeriodZero);
}

}  // namespace
}  // namespace tolvane
