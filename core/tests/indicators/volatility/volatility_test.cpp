// Volatility, bands and channels: the shared pieces (true range, RollingMoments, the position fit),
// every member's constructor rules, hand-computed values on short series, the accuracy of the
// recentred moments on large values, and the warm-ups of unbounded lengths. What every member must
// satisfy is checked by the property suite.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "blocks/least_squares.hpp"
#include "blocks/rolling_moments.hpp"
#include "blocks/true_range_series.hpp"
#include "handle_support.hpp"
#include "indicators/volatility/atr.hpp"
#include "indicators/volatility/bollinger_bands.hpp"
#include "indicators/volatility/double_bollinger.hpp"
#include "indicators/volatility/ewma_volatility.hpp"
#include "indicators/volatility/garch11.hpp"
#include "indicators/volatility/historical_volatility.hpp"
#include "indicators/volatility/jump_indicator.hpp"
#include "registry.hpp"

namespace tolvane {
namespace {

using test::flat_bar;
using test::make_handle;
using test::step;

// The kind tests call the make functions directly with NaN and infinity, because the registry
// never lets non-finite reals through.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kTiny = 1e-300;  // a count the registry reads as 0, reaching the constructor's zero rule
// The default tolerance, for values that pass through square roots or long sums; tests that pin
// the exact floating-point steps use EXPECT_EQ or pass a tolerance of 0.0 instead.
constexpr double kTol = 1e-12;

// Builds a bar from explicit prices. The volume is fixed at 1, and the timestamp defaults to 0;
// only the day-based tests pass it, in milliseconds.
Bar bar(double open, double high, double low, double close, std::int64_t ts = 0) {
    Bar b;
    b.ts = ts;
    b.open = open;
    b.high = high;
    b.low = low;
    b.close = close;
    b.volume = 1.0;
    return b;
}

// Feeds every bar and returns the value of the last one.
std::optional<double> feed_all(IndicatorHandle& h, const std::vector<Bar>& bars) {
    // Stays nullopt for an empty vector. Each step overwrites it, so if the final bar gives no
    // value the result is nullopt even when earlier bars gave values.
    std::optional<double> last;
    for (const Bar& b : bars) last = step(h, b);
    return last;
}

// Makes one flat_bar per close and keeps the given order.
std::vector<Bar> closes(std::initializer_list<double> cs) {
    std::vector<Bar> out;
    for (double c : cs) out.push_back(flat_bar(c));
    return out;
}

// Copies the output values in the order the handle reports them, so an index follows the member's
// output names; for example, 3 is the Bollinger deviation.
std::vector<double> values_of(const IndicatorHandle& h) {
    std::vector<double> out;
    for (const NamedOutput& o : h.output_values()) out.push_back(o.value);
    return out;
}

// The size is checked with ASSERT, so a mismatch returns before any index past the end is read;
// each failing field reports its index.
void expect_values_near(const IndicatorHandle& h, const std::vector<double>& expected, double tol = kTol) {
    const auto got = values_of(h);
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], tol) << "field " << i;
}

// ---------------------------------------------------------------------------------------------
// Shared pieces

TEST(TrueRangeSeries, FirstBarIsItsRangeThenGapsToThePreviousCloseCount) {
    // Holds the previous close between calls; the first bar has none, so it falls back to high
    // minus low.
    TrueRangeSeries tr;
    EXPECT_EQ(tr.next(bar(10, 12, 9, 11)), 3.0);   // no previous close: high - low
    EXPECT_EQ(tr.next(bar(11, 15, 12, 14)), 4.0);  // gap up: high - previous close 11
    EXPECT_EQ(tr.next(bar(14, 14, 8, 9)), 6.0);    // the plain range is the widest
    EXPECT_EQ(tr.next(bar(5, 6, 5, 5.5)), 4.0);    // gap down: previous close 9 - low
    // Reports the close of the last bar taken, against which the next bar's gaps are measured.
    EXPECT_EQ(tr.previous_close(), 5.5);
}

TEST(AverageTrueRange, MeanSeedThenWilderStepWithTheStoredReciprocal) {
    // Period 3: the first two bars return nothing, the third returns the mean of the three true
    // ranges, and each later bar takes Wilder's step. EXPECT_EQ demands bit equality, so rewriting
    // the step as a division by the period can change the last bit and fail.
    AverageTrueRange atr(3);
    EXPECT_FALSE(atr.update(bar(10.5, 11, 10, 10.5)));    // tr 1
    EXPECT_FALSE(atr.update(bar(11, 12, 10, 11)));        // tr 2
    EXPECT_EQ(*atr.update(bar(11, 12.5, 9.5, 11)), 2.0);  // tr 3: (1 + 2 + 3) / 3
    // tr 5: mul_add(2, 2, 5) * (1/3), never a division by 3.
    EXPECT_EQ(*atr.update(bar(12, 14, 9, 12)), std::fma(2.0, 2.0, 5.0) * (1.0 / 3.0));
}

TEST(RollingMoments, MeanAndVariancesOfAFullWindow) {
    // A window of four: full() turns true only on the fourth push, and the moments below are read
    // from a full window.
    RollingMoments m(4);
    for (double x : {2.0, 4.0, 4.0}) m.push(x);
    EXPECT_FALSE(m.full());
    m.push(6.0);
    ASSERT_TRUE(m.full());
    EXPECT_EQ(m.mean(), 4.0);
    EXPECT_EQ(m.population_variance(), 2.0);  // (4 + 0 + 0 + 4) / 4
    // The sample variance divides the same sum of squares, 8, by n - 1 = 3 instead of by 4.
    EXPECT_NEAR(m.sample_variance(), 8.0 / 3.0, kTol);
    m.push(10.0);  // 4, 4, 6, 10
    EXPECT_EQ(m.mean(), 6.0);
    EXPECT_NEAR(m.population_variance(), 6.0, kTol);  // (4 + 4 + 0 + 16) / 4
}

TEST(RollingMoments, ConstantWindowHasZeroNotNegativeVariance) {
    RollingMoments m(3);
    // 0.1 * 3 is not exactly 0.3 in binary. Repeating it fifty times makes the window slide many
    // times over equal values, and both variances must still come out exactly 0.
    for (int i = 0; i < 50; ++i) m.push(0.1 * 3);
    EXPECT_EQ(m.population_variance(), 0.0);
    EXPECT_EQ(m.sample_variance(), 0.0);
}

// The recentring every n updates keeps the deviation of large, slightly varying values close to a
// fresh two-pass computation even after many updates.
TEST(RollingMoments, LargeValuesAfterTenThousandUpdatesMatchATwoPassDeviation) {
    // The test runs through the BollingerBands handle, whose fourth output is the population
    // deviation of a window of n = 20.
    constexpr std::size_t n = 20;
    auto bb = make_handle("BollingerBands", {n, 2});
    // A fixed seed gives every run the same 10000 values.
    std::mt19937_64 rng(7);
    // Noise of at most 1e-3 on values of 1e9 is a relative spread of 1e-12, so the deviation rests
    // on small differences between large numbers.
    std::uniform_real_distribution<double> noise(-1e-3, 1e-3);
    std::vector<double> xs;
    double worst = 0.0;
    for (int i = 0; i < 10000; ++i) {
        xs.push_back(1e9 + noise(rng));
        // The first 19 bars return no value and are skipped; from the 20th bar on, every window is
        // compared with the reference.
        if (!step(*bb, flat_bar(xs.back()))) continue;
        // Two passes over the window, the mean taken about its first value: a plain sum of twenty
        // values near 1e9 would put the mean (and so the reference itself) off by about 1e-6.
        const std::size_t first = xs.size() - n;
        double offset = 0.0;
        // Summing differences from the window's first value keeps the terms near 1e-3 rather than
        // near 1e9.
        for (std::size_t j = first; j < xs.size(); ++j) offset += xs[j] - xs[first];
        const double mean = xs[first] + offset / n;
        double ss = 0.0;
        for (std::size_t j = first; j < xs.size(); ++j) ss += (xs[j] - mean) * (xs[j] - mean);
        // Divides by n, the population form, to match the Bollinger deviation checked in the
        // hand-computed test.
        const double exact = std::sqrt(ss / n);
        const double got = values_of(*bb)[3];
        // The error is measured relative to the deviation, which is itself small: uniform noise of
        // half-width 1e-3 has a deviation near 1e-3 / sqrt(3), about 5.8e-4.
        worst = std::max(worst, std::fabs(got - exact) / exact);
    }
    // The reference mean is still rounded to a step of 1.2e-7 at 1e9, which bounds the agreement.
    EXPECT_LT(worst, 1e-7);
    // The middle band, the window mean, must stay within the noise half-width of 1e9.
    EXPECT_NEAR(values_of(*bb)[1], 1e9, 1e-3);
}

TEST(PositionFit, SlopeInterceptAndNewestFittedValue) {
    // Positions run from 0 for the oldest value to 2 for the newest, which gives sx = 0 + 1 + 2 =
    // 3 and sxx = 0 + 1 + 4 = 5.
    Window<double> w(3);
    for (double y : {1.0, 2.0, 4.0}) w.push(y);
    PositionFit fit(3);
    EXPECT_EQ(fit.sx(), 3.0);
    EXPECT_EQ(fit.sxx(), 5.0);
    const auto line = fit.fit(w);
    EXPECT_NEAR(line.mean, 7.0 / 3.0, kTol);
    // The slope is sum((x - 1)(y - 7/3)) / sum((x - 1)^2) = (4/3 + 0 + 5/3) / 2 = 1.5.
    EXPECT_NEAR(line.slope, 1.5, kTol);
    EXPECT_NEAR(line.intercept, -1.5, kTol);  // the centred line passes x = 1 at the mean
    // The fitted value at the newest position, 2, is the mean plus one slope: 7/3 + 3/2 = 23/6.
    EXPECT_NEAR(line.newest, 23.0 / 6.0, kTol);
}

// ---------------------------------------------------------------------------------------------
// Constructor rules, in their documented order

const char* const kZero = "period must be greater than zero";
// The largest accepted period is 16777216, which is 2^24: the Atr cases below accept it and reject
// 16777217.
const char* const kMax =
    "invalid period: period exceeds the maximum supported window length (see MAX_PERIOD)";
// The kind test below shows that NaN and infinity fail this rule with the same kind as zero and
// negative multipliers.
const char* const kMult = "multiplier must be greater than zero";

// Each case gives a registry name, its parameters and the expected error text, or nullptr where
// construction must succeed. Where several rules fail at once, the text shows which rule runs
// first. For example, DoubleBollinger checks its multipliers before its period, while
// BollingerBands checks its period before its multiplier.
const test::ConstructorCase kCtorCases[] = {
    {"Atr", {kTiny}, kZero},
    {"Atr", {16777217}, kMax},
    {"Atr", {16777216}, nullptr},
    {"Natr", {kTiny}, kZero},
    {"VolatilityRatio", {16777217}, kMax},
    {"BollingerBands", {kTiny, -1}, kZero},  // the period before the multiplier
    {"BollingerBands", {16777217, 0}, kMax},
    {"BollingerBands", {20, 0}, kMult},
    {"BollingerBands", {20, -2}, kMult},
    {"Bollinger", {20, 0}, kMult},
    {"BollingerBandwidth", {20, -1}, kMult},
    {"PercentB", {kTiny, 2}, kZero},
    {"DoubleBollinger", {kTiny, -1, 2}, kMult},  // multipliers first
    {"DoubleBollinger", {20, 2, -1}, kMult},
    {"DoubleBollinger", {20, 2, 2}, "invalid period: double bollinger requires k_outer > k_inner"},
    {"DoubleBollinger", {kTiny, 3, 2}, "invalid period: double bollinger requires k_outer > k_inner"},
    {"DoubleBollinger", {kTiny, 1, 2}, kZero},
    {"DoubleBollinger", {16777217, 1, 2}, kMax},
    {"Keltner", {kTiny, kTiny, 0}, kMult},  // multiplier first, whatever the periods
    {"Keltner", {kTiny, 10, 2}, kZero},
    {"Keltner", {10, 16777217, 2}, kMax},
    {"StarcBands", {16777217, kTiny, -1}, kMult},
    {"StarcBands", {6, kTiny, 2}, kZero},
    {"AtrBands", {kTiny, 0}, kMult},
    {"AtrBands", {kTiny, 1}, kZero},
    {"TtmSqueeze", {1, 2, 1.5}, "invalid period: TTM squeeze needs period >= 2 for the momentum regression"},
    {"TtmSqueeze",
     {kTiny, 0, 0},
     "invalid period: TTM squeeze needs period >= 2 for the momentum regression"},
    {"TtmSqueeze", {16777217, 0, 0}, kMax},
    {"TtmSqueeze", {20, 2, 0}, kMult},
    {"LinRegChannel", {1, 2}, "invalid period: linear regression channel needs period >= 2"},
    {"LinRegChannel", {20, 0}, kMult},
    {"StandardErrorBands", {2, 2}, "invalid period: standard error bands need period >= 3"},
    {"StandardErrorBands", {16777217, 2}, kMax},
    {"ProjectionBands", {1}, "invalid period: projection bands need period >= 2"},
    {"QuartileBands", {kTiny}, kZero},
    {"MedianChannel", {kTiny, 0}, kZero},
    {"MedianChannel", {5, 0}, kMult},
    {"BomarBands", {kTiny, 2}, kZero},
    {"BomarBands", {5, 0}, "invalid parameter: bomar bands coverage must be a finite value in (0.0, 1.0]"},
    {"BomarBands", {5, 1.5}, "invalid parameter: bomar bands coverage must be a finite value in (0.0, 1.0]"},
    {"BomarBands", {5, 1}, nullptr},
    {"Donchian", {16777217}, kMax},
    {"HurstChannel", {kTiny, 0}, kMult},
    {"AccelerationBands", {kTiny, -4}, kMult},
    {"AccelerationBands", {kTiny, 4}, kZero},
    {"FractalChaosBands", {kTiny}, kZero},
    {"HistoricalVolatility", {1, 252}, "invalid period: historical volatility period must be >= 2"},
    {"HistoricalVolatility", {20, kTiny}, kZero},
    {"HistoricalVolatility", {16777217, 252}, kMax},
    {"RealizedVolatility", {kTiny}, kZero},
    {"BipowerVariation", {kTiny}, kZero},
    {"BipowerVariation", {1}, "invalid period: bipower variation period must be >= 2"},
    {"JumpIndicator", {1, 3}, "invalid period: jump indicator needs period >= 2"},
    {"JumpIndicator", {20, 0}, "invalid parameter: jump indicator threshold must be finite and positive"},
    {"EwmaVolatility", {1}, "invalid parameter: EWMA volatility lambda must be in the open interval (0, 1)"},
    {"EwmaVolatility", {0}, "invalid parameter: EWMA volatility lambda must be in the open interval (0, 1)"},
    {"Garch11", {0, 0.1, 0.8}, "invalid parameter: GARCH(1,1) omega must be > 0"},
    {"Garch11", {0.1, -0.1, 0.5}, "invalid parameter: GARCH(1,1) alpha and beta must be >= 0"},
    {"Garch11",
     {0.1, 0.5, 0.5},
     "invalid parameter: GARCH(1,1) requires alpha + beta < 1 (covariance stationarity)"},
    {"VolatilityOfVolatility", {20, kTiny}, kZero},
    {"VolatilityOfVolatility", {20, 1}, "invalid period: vol-of-vol windows must both be >= 2"},
    {"VolatilityOfVolatility", {2e7, 5}, nullptr},  // not bounded
    {"VolatilityCone", {20, 1}, "invalid period: volatility cone window and lookback must both be >= 2"},
    {"RviVolatility", {kTiny}, kZero},
    {"RviVolatility", {1}, "invalid period: RVI period must be >= 2"},
    {"ParkinsonVolatility", {kTiny, 252}, kZero},
    {"ParkinsonVolatility", {2e7, 252}, nullptr},  // not bounded
    {"GarmanKlassVolatility", {20, kTiny}, kZero},
    {"RogersSatchellVolatility", {kTiny, 1}, kZero},
    {"YangZhangVolatility", {1, 252}, "invalid period: Yang-Zhang period must be >= 2"},
    {"YangZhangVolatility", {16777217, 252}, kMax},
    {"UlcerIndex", {kTiny}, kZero},
    {"MassIndex", {16777217, 25}, kMax},
    {"MassIndex", {9, 2e7}, nullptr},  // the sum period is not bounded
    {"ChaikinVolatility", {10, 16777217}, kMax},
    {"AverageDailyRange", {kTiny, 0}, kZero},
    {"AverageDailyRange", {16777217, -60}, kMax},
    // The order of the rules where a later one would also fail.
    {"Keltner", {16777217, kTiny, 2}, kMax},  // the ema period's bound before the atr period's zero
    {"StarcBands", {6, 16777217, 2}, kMax},
    {"AtrBands", {16777217, 1}, kMax},
    {"HurstChannel", {kTiny, 1}, kZero},
    {"HurstChannel", {16777217, 1}, kMax},
    {"AccelerationBands", {16777217, 4}, kMax},
    {"LinRegChannel", {kTiny, 0}, "invalid period: linear regression channel needs period >= 2"},
    {"LinRegChannel", {16777217, 0}, kMax},  // bounded before the multiplier
    {"StandardErrorBands", {kTiny, 0}, "invalid period: standard error bands need period >= 3"},
    {"ProjectionBands", {16777217}, kMax},
    {"MedianChannel", {16777217, 0}, kMax},
    {"BomarBands", {16777217, 2}, kMax},  // bounded before the coverage
    {"FractalChaosBands", {16777217}, kMax},
    {"QuartileBands", {16777217}, kMax},
    {"HistoricalVolatility", {1, kTiny}, kZero},  // either zero before period >= 2
    {"BipowerVariation", {16777217}, kMax},
    {"JumpIndicator", {kTiny, 0}, "invalid period: jump indicator needs period >= 2"},
    {"JumpIndicator", {16777217, 0}, kMax},  // bounded before the threshold
    {"JumpIndicator", {20, -1}, "invalid parameter: jump indicator threshold must be finite and positive"},
    {"EwmaVolatility", {0.94}, nullptr},
    {"Garch11", {0.1, -0.1, 1.5}, "invalid parameter: GARCH(1,1) alpha and beta must be >= 0"},
    {"Garch11", {0.1, 0.1, 0.8}, nullptr},
    {"VolatilityOfVolatility", {kTiny, 1}, kZero},
    {"VolatilityOfVolatility", {1, 5}, "invalid period: vol-of-vol windows must both be >= 2"},
    {"VolatilityCone", {1, kTiny}, kZero},
    {"VolatilityCone", {1, 5}, "invalid period: volatility cone window and lookback must both be >= 2"},
    {"VolatilityCone", {2e7, 5}, nullptr},  // not bounded
    {"RviVolatility", {16777217}, kMax},
    {"GarmanKlassVolatility", {2e7, 252}, nullptr},
    {"RogersSatchellVolatility", {2e7, 252}, nullptr},
    {"YangZhangVolatility", {1, kTiny}, kZero},  // either zero before period >= 2
    {"UlcerIndex", {16777217}, kMax},
    {"MassIndex", {16777217, kTiny}, kZero},  // either zero before the ema period's bound
    {"ChaikinVolatility", {kTiny, 16777217}, kZero},
    {"ChaikinVolatility", {16777217, kTiny}, kMax},  // the ema period's bound before the roc's zero
    {"RealizedVolatility", {16777217}, kMax},
    {"Natr", {16777217}, kMax},
};

// The helper runs every case in the table against its expected text, so rewording a message or
// reordering the rules makes this test fail.
TEST(VolatilityConstructors, ChecksInOrderWithTheirTexts) {
    test::expect_constructor_cases(kCtorCases);
}

// These cases call the make functions directly, bypassing the registry, so exact zeros, NaN and
// infinity reach the constructors.
TEST(VolatilityConstructors, KindsOfTheErrors) {
    EXPECT_EQ(Atr::make(0).error().kind, IndicatorError::Kind::PeriodZero);
    EXPECT_EQ(BollingerBands::make(20, kNaN).error().kind, IndicatorError::Kind::MultiplierNotPositive);
    EXPECT_EQ(BollingerBands::make(20, kInf).error().kind, IndicatorError::Kind::MultiplierNotPositive);
    // k_outer equal to k_inner is reported as InvalidPeriod, although both values are multipliers.
    EXPECT_EQ(DoubleBollinger::make(20, 2, 2).error().kind, IndicatorError::Kind::InvalidPeriod);
    // A second parameter, the annualisation count, of 0 gives PeriodZero, the same kind as a zero
    // period.
    EXPECT_EQ(HistoricalVolatility::make(20, 0).error().kind, IndicatorError::Kind::PeriodZero);
    // Non-finite reals never pass the registry, but the constructors reject them too.
    EXPECT_EQ(Garch11::make(kNaN, 0.1, 0.1).error().message(),
              "invalid parameter: GARCH(1,1) parameters must be finite");
    EXPECT_EQ(EwmaVolatility::make(kNaN).error().kind, IndicatorError::Kind::InvalidParameter);
    EXPECT_EQ(JumpIndicator::make(20, kInf).error().kind, IndicatorError::Kind::InvalidParameter);
}

TEST(VolatilityConstructors, AliasBuildsBollingerBandsAndReportsItsName) {
    // With the same parameters, the alias and the canonical name must give identical values bar by
    // bar and identical named outputs.
    auto alias = make_handle("Bollinger", {3, 2});
    auto canonical = make_handle("BollingerBands", {3, 2});
    for (double c : {1.0, 2.0, 3.0, 5.0}) EXPECT_EQ(step(*alias, flat_bar(c)), step(*canonical, flat_bar(c)));
    EXPECT_EQ(values_of(*alias), values_of(*canonical));
    // A failed construction through the alias reports the canonical name BollingerBands in its
    // error, not the alias.
    auto failed = create_indicator("Bollinger", std::vector<double>{kTiny, 2});
    ASSERT_FALSE(failed.has_value());
    EXPECT_EQ(failed.error().name, "BollingerBands");
}

// The lengths without an upper bound can reach 2^64 - 1 (the registry saturates larger counts); a
// warm-up summed from them must stay at that ceiling rather than wrap to a few bars.
TEST(VolatilityMembers, WarmupOfUnboundedLengthsSaturates) {
    constexpr double kHuge = 1.8446744073709552e19;  // read as 2^64 - 1
    constexpr std::uint64_t kCeiling = std::numeric_limits<std::uint64_t>::max();
    // The member table gives VolatilityOfVolatility {10, 5} a warm-up of 15, the sum of its
    // lengths. With 2^64 - 1 as one term, an unchecked sum with 5 would wrap to 4.
    EXPECT_EQ(make_handle("VolatilityOfVolatility", {kHuge, 5})->warmup_period(), kCeiling);
    EXPECT_EQ(make_handle("VolatilityOfVolatility", {5, kHuge})->warmup_period(), kCeiling);
    EXPECT_EQ(make_handle("VolatilityCone", {5, kHuge})->warmup_period(), kCeiling);
    EXPECT_EQ(make_handle("MassIndex", {9, kHuge})->warmup_period(), kCeiling);
    EXPECT_EQ(make_handle("MassIndex", {1, kHuge})->warmup_period(), kCeiling);
    EXPECT_EQ(make_handle("ParkinsonVolatility", {kHuge, 1})->warmup_period(), kCeiling);
}

// ---------------------------------------------------------------------------------------------
// Hand-computed values: true range family

TEST(Atr, RangesOneTwoThreeThenFive) {
    // These are the same bars as in the AverageTrueRange test, now through the registry handle,
    // and the values must match bit for bit.
    auto h = make_handle("Atr", {3});
    EXPECT_FALSE(step(*h, bar(10.5, 11, 10, 10.5)));
    EXPECT_FALSE(step(*h, bar(11, 12, 10, 11)));
    EXPECT_EQ(step(*h, bar(11, 12.5, 9.5, 11)), 2.0);
    EXPECT_EQ(step(*h, bar(12, 14, 9, 12)), std::fma(2.0, 2.0, 5.0) * (1.0 / 3.0));
    // A member with a single value names no outputs, so output_values is empty.
    EXPECT_TRUE(h->output_values().empty());
}

TEST(TrueRange, FirstBarGivesItsRange) {
    auto h = make_handle("TrueRange", {});
    // On the second bar the previous close, 11, lies below the low of 12, so the gap high - 11 = 4
    // beats the range 3.
    EXPECT_EQ(step(*h, bar(10, 12, 9, 11)), 3.0);
    EXPECT_EQ(step(*h, bar(12, 15, 12, 14)), 4.0);
}

TEST(Natr, AtrAsPercentOfCloseAndZeroAtAZeroClose) {
    // With period 1 the ATR is the first bar's true range, 2, and NATR scales it by 100 over the
    // close 11.
    auto h = make_handle("Natr", {1});
    EXPECT_EQ(step(*h, bar(11, 12, 10, 11)), 2.0 * 100.0 / 11.0);
    // The true range here is 11 (the low 0 against the previous close 11), yet a zero close gives
    // 0 rather than a division by zero.
    EXPECT_EQ(step(*h, bar(0, 1, 0, 0)), 0.0);
}

TEST(HighLowRange, RangeOverCloseAndZeroAtAZeroClose) {
    auto h = make_handle("HighLowRange", {});
    // The range 2 is divided by the close 11 and, unlike in NATR, not multiplied by 100.
    EXPECT_EQ(step(*h, bar(11, 12, 10, 11)), 2.0 / 11.0);
    EXPECT_EQ(step(*h, bar(0, 3, 0, 0)), 0.0);
}

TEST(VolatilityRatio, FirstBarStoresTheCloseThenSeedsThenDividesByThePreviousAverage) {
    // Period 2: the first bar has no previous close and gives no true range, so two more bars seed
    // the average and the first ratio comes on the fourth bar. This matches the warm-up of period
    // + 2 in the member table.
    auto h = make_handle("VolatilityRatio", {2});
    EXPECT_FALSE(step(*h, bar(10, 10, 10, 10)));
    EXPECT_FALSE(step(*h, bar(10, 11, 10, 10.5)));  // tr 1
    EXPECT_FALSE(step(*h, bar(11, 12, 10, 11)));    // tr 2: average 1.5, no value
    // The ratio divides by the average as it stood before this bar's range entered it.
    EXPECT_EQ(step(*h, bar(13, 14, 11, 13)), 2.0);  // tr 3 against 1.5
    // The smoothing factor is 2 / (period + 1), so after tr 3 the average becomes 1.5 / 3 + 3 *
    // 2/3 = 2.5.
    const double alpha = 2.0 / 3.0;
    const double average = 1.5 * (1.0 - alpha) + 3.0 * alpha;
    EXPECT_EQ(step(*h, bar(13, 14, 13, 13.5)), 1.0 / average);  // tr 1
}

// ---------------------------------------------------------------------------------------------
// Bollinger family

TEST(BollingerBands, MeanPlusAndMinusTheMultipleOfThePopulationDeviation) {
    // The outputs are upper, middle, lower and deviation. Closes 1, 2, 3 have mean 2 and
    // population variance (1 + 0 + 1) / 3 = 2/3.
    auto h = make_handle("BollingerBands", {3, 2});
    EXPECT_FALSE(feed_all(*h, closes({1, 2})));
    const double s = std::sqrt(2.0 / 3.0);
    ASSERT_TRUE(step(*h, flat_bar(3)));
    expect_values_near(*h, {2 + 2 * s, 2, 2 - 2 * s, s});
    // The window 2, 3, 4 has the same deviation around mean 3, so the returned upper band is 3 +
    // 2s.
    EXPECT_NEAR(*step(*h, flat_bar(4)), 3 + 2 * s, kTol);
}

TEST(BollingerBands, NaNCloseIsSkippedAsIfItNeverCame) {
    // Both handles get the same closes; only the first one also sees a NaN close.
    auto skipped = make_handle("BollingerBands", {3, 2});
    auto plain = make_handle("BollingerBands", {3, 2});
    for (double c : {1.0, 2.0, 3.0}) {
        step(*skipped, flat_bar(c));
        step(*plain, flat_bar(c));
    }
    const auto kept = values_of(*skipped);
    Bar nan_close = flat_bar(3);
    nan_close.close = kNaN;
    // The NaN bar returns no value and leaves every output exactly as it was.
    EXPECT_FALSE(step(*skipped, nan_close));
    EXPECT_EQ(values_of(*skipped), kept);
    // The next close gives the same value as on the handle that never saw NaN, so the NaN did not
    // advance the window.
    EXPECT_EQ(step(*skipped, flat_bar(7)), step(*plain, flat_bar(7)));
    EXPECT_EQ(values_of(*skipped), values_of(*plain));
}

TEST(BollingerDerived, BandwidthPercentBAndTheirGuards) {
    const double s = std::sqrt(2.0 / 3.0);
    // Bandwidth is (upper - lower) / middle = 4s / 2.
    EXPECT_NEAR(*feed_all(*make_handle("BollingerBandwidth", {3, 2}), closes({1, 2, 3})), 4 * s / 2, kTol);
    // Closes -1, 0, 1 put the middle band at 0, and the bandwidth answers 0 instead of dividing by
    // zero.
    EXPECT_EQ(feed_all(*make_handle("BollingerBandwidth", {3, 2}), closes({-1, 0, 1})),
              0.0);  // mean exactly 0
    // With multiplier 1 the bands are 2 ± s, so %B = (3 - (2 - s)) / (2s).
    EXPECT_NEAR(*feed_all(*make_handle("PercentB", {3, 1}), closes({1, 2, 3})), (1 + s) / (2 * s), kTol);
    // Equal bands would make %B 0 / 0; the member answers the midpoint 0.5.
    EXPECT_EQ(feed_all(*make_handle("PercentB", {3, 2}), closes({5, 5, 5, 5})), 0.5);  // bands coincide
}

TEST(DoubleBollinger, InnerAndOuterPairsFromOneMeanAndDeviation) {
    // The parameters are the period, the inner multiplier and the outer multiplier. The outputs
    // run from upper_outer to lower_outer, and the step returns upper_outer.
    auto h = make_handle("DoubleBollinger", {3, 1, 2});
    const double s = std::sqrt(2.0 / 3.0);
    EXPECT_NEAR(*feed_all(*h, closes({1, 2, 3})), 2 + 2 * s, kTol);
    expect_values_near(*h, {2 + 2 * s, 2 + s, 2, 2 - s, 2 - 2 * s});
}

// ---------------------------------------------------------------------------------------------
// ATR bands

TEST(Keltner, EmaOfTypicalPriceAndAtr) {
    // The parameters are the EMA period, the ATR period and the multiplier, the order the
    // constructor cases bear out. Here both averages seed from the mean of their first two values,
    // the typical prices 10 and 11 and the true ranges 2 and 2.
    auto h = make_handle("Keltner", {2, 2, 1});
    EXPECT_FALSE(step(*h, bar(10, 11, 9, 10)));      // typical 10, tr 2
    EXPECT_EQ(step(*h, bar(11, 12, 10, 11)), 12.5);  // typical 11, tr 2: ema 10.5, atr 2
    expect_values_near(*h, {12.5, 10.5, 8.5}, 0.0);
    step(*h, bar(12, 13, 11, 12));  // typical 12, tr 2
    // The EMA step, with factor 2/3, is written with fma and compared at tolerance 0, which pins
    // the member's order of operations.
    const double ema = std::fma(2.0 / 3.0, 12.0, (1.0 - 2.0 / 3.0) * 10.5);
    // Wilder's step for period 2 is (2 * 1 + 2) / 2, again written as an fma times the stored
    // reciprocal.
    const double atr = std::fma(2.0, 1.0, 2.0) * 0.5;
    expect_values_near(*h, {ema + atr, ema, ema - atr}, 0.0);
}

TEST(StarcBands, SmaOfCloseAndAtrOnceBothAreReady) {
    // SMA period 2, ATR period 3, multiplier 2. The first value waits for the longer period, as
    // the member table's warm-up of 15 for periods 6 and 15 also shows.
    auto h = make_handle("StarcBands", {2, 3, 2});
    EXPECT_FALSE(step(*h, bar(10, 11, 9, 10)));   // tr 2
    EXPECT_FALSE(step(*h, bar(10, 12, 10, 11)));  // tr 2, sma ready (10.5) but atr not
    // True ranges 2, 2, 4 average to 8/3, and the SMA of the closes 11 and 12 is 11.5.
    EXPECT_TRUE(step(*h, bar(11, 13, 9, 12)));    // tr 4: atr 8/3, sma 11.5
    const double atr = 8.0 / 3.0;
    expect_values_near(*h, {11.5 + 2 * atr, 11.5, 11.5 - 2 * atr});
}

TEST(AtrBands, CloseAsCentre) {
    auto h = make_handle("AtrBands", {1, 2});
    // With period 1 the ATR is the range 2, so the bands are the close 11 plus and minus 2 * 2.
    EXPECT_EQ(step(*h, bar(11, 12, 10, 11)), 15.0);
    expect_values_near(*h, {15, 11, 7}, 0.0);
}

TEST(TtmSqueeze, BandsInsideAndRegressionMomentum) {
    // The parameters are the period, the Bollinger multiplier and the Keltner multiplier. The step
    // returns the squeeze flag, which is 1 while the Bollinger bands lie inside the ATR channel;
    // momentum is the second output.
    auto h = make_handle("TtmSqueeze", {2, 2, 1.5});
    EXPECT_FALSE(step(*h, bar(10, 11, 9, 10)));
    // sma 11, Bollinger 13 / 9, atr 2.5 so 11 -+ 3.75 encloses them; base = 11, d = -1, 1: the line
    // through them reaches 1 at the newest bar.
    EXPECT_EQ(step(*h, bar(10, 13, 10, 12)), 1.0);
    expect_values_near(*h, {1, 1});
    auto wide = make_handle("TtmSqueeze", {2, 2, 0.5});  // 11 -+ 1.25 no longer encloses 13 / 9
    step(*wide, bar(10, 11, 9, 10));
    EXPECT_EQ(step(*wide, bar(10, 13, 10, 12)), 0.0);
}

// ---------------------------------------------------------------------------------------------
// Regression and quantile bands

TEST(RegressionBands, ChannelAndStandardErrorAroundTheFittedLine) {
    // Closes 1, 2, 4: fitted line 5/6, 7/3, 23/6; residuals 1/6, -1/3, 1/6; SSR = 1/6.
    auto channel = make_handle("LinRegChannel", {3, 2});
    feed_all(*channel, closes({1, 2, 4}));
    // The channel divides the sum of squared residuals by n: sqrt((1/6) / 3).
    const double s = std::sqrt(1.0 / 18.0);
    expect_values_near(*channel, {23.0 / 6 + 2 * s, 23.0 / 6, 23.0 / 6 - 2 * s});
    auto se = make_handle("StandardErrorBands", {3, 1});
    feed_all(*se, closes({1, 2, 4}));
    // Standard error divides by n - 2, which is why the period must be at least 3: sqrt((1/6) /
    // 1).
    const double e = std::sqrt(1.0 / 6.0);
    expect_values_near(*se, {23.0 / 6 + e, 23.0 / 6, 23.0 / 6 - e});
}

TEST(ProjectionBands, ExtremesCarriedAlongTheirSlopes) {
    // Highs 10, 14, 12 (slope 1): 12, 15, 12 at the newest bar; lows 9, 8, 10 (slope 0.5): 10, 8.5, 10.
    auto h = make_handle("ProjectionBands", {3});
    // The highs across the three bars are 10, 14, 12 and the lows 9, 8, 10.
    step(*h, bar(9.5, 10, 9, 9.5));
    step(*h, bar(9, 14, 8, 13));
    // The upper band is the largest projected high, 15, the lower band the smallest projected low,
    // 8.5, and the middle their mean, 11.75.
    EXPECT_NEAR(*step(*h, bar(11, 12, 10, 11)), 15, kTol);
    expect_values_near(*h, {15, 11.75, 8.5});
}

TEST(QuartileBands, QuantilesOfOddAndEvenWindows) {
    // Quantiles interpolate linearly at position q * (n - 1) in the sorted window. For 1 to 5, q =
    // 0.75, 0.5 and 0.25 land on positions 3, 2 and 1, giving 4, 3 and 2.
    auto odd = make_handle("QuartileBands", {5});
    feed_all(*odd, closes({3, 1, 5, 2, 4}));
    expect_values_near(*odd, {4, 3, 2}, 0.0);
    auto even = make_handle("QuartileBands", {4});
    // Sorted 1, 2, 3, 4 puts the positions at 2.25, 1.5 and 0.75, between values, which gives
    // 3.25, 2.5 and 1.75.
    feed_all(*even, closes({4, 1, 3, 2}));
    expect_values_near(*even, {3.25, 2.5, 1.75}, 0.0);
}

TEST(MedianChannel, QuantileMedianAndMedianAbsoluteDeviation) {
    // c = 2.5; |x - c| = 1.5, 0.5, 0.5, 7.5 whose quantile 0.5 is 1.
    auto h = make_handle("MedianChannel", {4, 2});
    feed_all(*h, closes({1, 2, 3, 10}));
    expect_values_near(*h, {4.5, 2.5, 0.5}, 0.0);
}

TEST(BomarBands, CoverageQuantileOfRelativeDeviations) {
    // Mean 10; relative deviations 0.2, 0, 0.2, 0 whose quantile 0.5 is 0.1.
    auto h = make_handle("BomarBands", {4, 0.5});
    feed_all(*h, closes({8, 10, 12, 10}));
    expect_values_near(*h, {11, 10, 9});
    auto zero = make_handle("BomarBands", {4, 0.5});
    feed_all(*zero, closes({-1, 1, -1, 1}));  // mean exactly 0: every deviation counts as 0
    expect_values_near(*zero, {0, 0, 0}, 0.0);
}

// ---------------------------------------------------------------------------------------------
// Range channels

TEST(Donchian, HighestHighLowestLowAndTheirMidpoint) {
    auto h = make_handle("Donchian", {3});
    step(*h, bar(9, 10, 8, 9));
    step(*h, bar(10, 12, 9, 11));
    // After three bars the highs are 10, 12, 11 and the lows 8, 9, 7; the middle is (12 + 7) / 2.
    EXPECT_EQ(step(*h, bar(10, 11, 7, 8)), 12.0);
    expect_values_near(*h, {12, 9.5, 7}, 0.0);
    step(*h, bar(9, 9, 8.5, 8.5));  // highs 12, 11, 9; lows 9, 7, 8.5
    expect_values_near(*h, {12, 9.5, 7}, 0.0);
    // Once the bar with the 12 leaves the window, the upper band drops to the highest remaining
    // high, 11.
    step(*h, bar(9, 9.5, 8.8, 9));  // highs 11, 9, 9.5; lows 7, 8.5, 8.8
    expect_values_near(*h, {11, 9, 7}, 0.0);
}

TEST(HurstChannel, SmaPlusAndMinusTheScaledRange) {
    // The centre is the SMA of the closes 10 and 11, and the band width is 0.5 times the window's
    // range, 12 - 9 = 3.
    auto h = make_handle("HurstChannel", {2, 0.5});
    step(*h, bar(10, 11, 9, 10));
    EXPECT_EQ(step(*h, bar(11, 12, 10, 11)), 12.0);
    expect_values_near(*h, {12, 10.5, 9}, 0.0);
}

TEST(AccelerationBands, WidenedHighsClosesAndNarrowedLows) {
    auto h = make_handle("AccelerationBands", {1, 2});
    step(*h, bar(10, 12, 8, 10));  // r = 4 / 20
    // r is (high - low) / (high + low). The upper band widens the high by 1 + 2r, the lower band
    // narrows the low by 1 - 2r, and the middle averages the closes.
    const double r = 4.0 / 20.0;
    expect_values_near(*h, {std::fma(2.0, r, 1.0) * 12, 10, std::fma(-2.0, r, 1.0) * 8}, 0.0);
    auto zero = make_handle("AccelerationBands", {1, 2});
    step(*zero, bar(0, 0, 0, 0));  // high + low exactly 0
    // With high + low equal to 0, r would divide by zero; every output comes out 0 instead.
    expect_values_near(*zero, {0, 0, 0}, 0.0);
}

TEST(FractalChaosBands, StrictFractalsOnlyAndLevelsPersist) {
    // A half-width of 1 makes a window of three bars. A level is set only when the centre's high
    // lies strictly above both neighbours, or its low strictly below; a half-width of 2 gives the
    // member table's warm-up of 5.
    auto h = make_handle("FractalChaosBands", {1});
    step(*h, bar(9.5, 10, 9, 9.5));
    step(*h, bar(10, 12, 8, 11));
    EXPECT_EQ(step(*h, bar(10, 11, 9, 10)), 12.0);  // centre high 12 and low 8 are both fractals
    expect_values_near(*h, {12, 8}, 0.0);
    step(*h, bar(10, 10.5, 9.5, 10));  // centre 11 / 9: no fractal, levels kept
    expect_values_near(*h, {12, 8}, 0.0);

    // Two bars sharing the window's highest high confirm nothing.
    auto tie = make_handle("FractalChaosBands", {1});
    step(*tie, bar(9.5, 10, 9, 9.5));
    step(*tie, bar(10, 12, 8, 11));
    // No value comes here even though the centre low 8 lies below both neighbours' lows of 9, so a
    // lone lower level does not start the output.
    EXPECT_FALSE(step(*tie, bar(10, 12, 9, 10)));
    EXPECT_TRUE(tie->output_values().empty());
}

// ---------------------------------------------------------------------------------------------
// Return-based estimators

TEST(HistoricalVolatility, AnnualisedSampleDeviationOfLogReturns) {
    // Returns 0.01 and 0.03: sample deviation sqrt(2e-4).
    auto h = make_handle("HistoricalVolatility", {2, 4});
    step(*h, flat_bar(100));
    step(*h, flat_bar(100 * std::exp(0.01)));
    step(*h, flat_bar(0));   // not positive: ignored
    step(*h, flat_bar(-3));  // likewise
    // The skipped closes leave the last accepted close in place, so this return is 0.04 - 0.01 =
    // 0.03.
    EXPECT_NEAR(*step(*h, flat_bar(100 * std::exp(0.04))), 2 * std::sqrt(2e-4) * 100, 1e-9);
}

TEST(RealizedAndBipower, SumsOfSquaredAndAdjacentReturns) {
    const std::vector<double> rs = {0.01, -0.02, 0.03, 0.01};
    // Each close is the previous one times exp(r), so each log return equals its r up to rounding.
    std::vector<Bar> bars = {flat_bar(50)};
    double c = 50;
    for (double r : rs) bars.push_back(flat_bar(c *= std::exp(r)));

    auto realized = make_handle("RealizedVolatility", {2});
    // After bars[3], period 2 holds the two newest returns, -0.02 and 0.03.
    for (std::size_t i = 0; i < 3; ++i) step(*realized, bars[i]);
    EXPECT_NEAR(*step(*realized, bars[3]), std::sqrt(0.02 * 0.02 + 0.03 * 0.03), 1e-12);

    // Period 3 needs three returns, and so four closes, before its first value.
    auto bipower = make_handle("BipowerVariation", {3});
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FALSE(step(*bipower, bars[i]));
    const double half_pi = 1.5707963267948966;
    // The result is pi/2 times the sum of the products of adjacent absolute returns within the
    // window: |0.01| * |-0.02| and |-0.02| * |0.03|.
    EXPECT_NEAR(*step(*bipower, bars[3]), half_pi * (0.02 * 0.01 + 0.03 * 0.02), 1e-12);
    // The pair of the evicted return leaves with it.
    EXPECT_NEAR(*step(*bipower, bars[4]), half_pi * (0.03 * 0.02 + 0.01 * 0.03), 1e-12);
}

TEST(JumpIndicator, ReturnJudgedAgainstThePreviousWindow) {
    // Period 2, threshold 1: each return is compared with the mean and sample deviation of the two
    // returns before it, not including itself.
    auto h = make_handle("JumpIndicator", {2, 1});
    double c = 10;
    step(*h, flat_bar(c));
    EXPECT_FALSE(step(*h, flat_bar(c *= std::exp(0.01))));
    EXPECT_FALSE(step(*h, flat_bar(c *= std::exp(0.03))));
    EXPECT_EQ(step(*h, flat_bar(c *= std::exp(0.05))), 1.0);   // mean 0.02, deviation 0.014: 0.03 above
    EXPECT_EQ(step(*h, flat_bar(c *= std::exp(0.04))), 0.0);   // against 0.03, 0.05
    // Against mean 0.045 and a deviation near 0.007, -0.1 lies more than one deviation below the
    // mean.
    EXPECT_EQ(step(*h, flat_bar(c *= std::exp(-0.1))), -1.0);  // against 0.05, 0.04

    auto flat = make_handle("JumpIndicator", {2, 1});
    for (double x : {1.0, 2.0, 4.0}) step(*flat, flat_bar(x));  // returns ln 2 twice: variance exactly 0
    // A zero deviation gives 0 whatever the size of the return, here ln 25.
    EXPECT_EQ(step(*flat, flat_bar(100)), 0.0);
}

TEST(EwmaAndGarch, FirstValueOnTheSecondAcceptedClose) {
    // These are the log returns of the second and third closes, 110/100 and 104.5/110.
    const double r1 = std::log(1.1);
    const double r2 = std::log(0.95);
    auto ewma = make_handle("EwmaVolatility", {0.9});
    EXPECT_FALSE(step(*ewma, flat_bar(100)));
    // The first return seeds the variance as r1 squared, with no weighting.
    EXPECT_EQ(step(*ewma, flat_bar(110)), std::sqrt(r1 * r1));
    // Each later variance is lambda times the previous variance plus (1 - lambda) times the new
    // squared return.
    EXPECT_NEAR(*step(*ewma, flat_bar(104.5)), std::sqrt(0.1 * r2 * r2 + r1 * r1 * 0.9), 1e-15);

    // The parameters are omega 0.1, alpha 0.1 and beta 0.8.
    auto garch = make_handle("Garch11", {0.1, 0.1, 0.8});
    EXPECT_FALSE(step(*garch, flat_bar(100)));
    // The first value is sqrt(omega / (1 - alpha - beta)) = sqrt(0.1 / 0.1).
    EXPECT_NEAR(*step(*garch, flat_bar(110)), 1.0, 1e-15);  // the long-run volatility, whatever the return
    // The next variance uses the previous return, r1 rather than r2, plus beta times the previous
    // variance, 1.
    EXPECT_NEAR(*step(*garch, flat_bar(104.5)), std::sqrt((0.1 + 0.1 * r1 * r1) + 0.8 * 1.0), 1e-15);
}

TEST(VolatilityOfVolatility, DeviationOfRollingDeviations) {
    const double r[] = {0.01, 0.03, -0.02};
    // A window of 2 returns feeds a window of 2 deviations. With two values the sample deviation
    // is |a - b| / sqrt(2), at both levels.
    auto h = make_handle("VolatilityOfVolatility", {2, 2});
    double c = 20;
    step(*h, flat_bar(c));
    std::optional<double> v;
    // Three returns give the two rolling deviations that the outer window needs.
    for (double x : r) v = step(*h, flat_bar(c *= std::exp(x)));
    ASSERT_TRUE(v);
    const double sd1 = std::fabs(r[0] - r[1]) / std::sqrt(2.0);
    const double sd2 = std::fabs(r[1] - r[2]) / std::sqrt(2.0);
    EXPECT_NEAR(*v, std::fabs(sd1 - sd2) / std::sqrt(2.0), 1e-12);
}

TEST(VolatilityCone, HistoryStatisticsWithEvenLookbackMedianAndNonPositiveClose) {
    const double r[] = {0.01, 0.03, -0.02};
    // Window 2 and lookback 2: the current deviation is ranked among the last two deviations.
    auto h = make_handle("VolatilityCone", {2, 2});
    double c = 20;
    step(*h, bar(c, c, c, c));
    std::optional<double> v;
    for (double x : r) {
        c *= std::exp(x);
        v = step(*h, bar(c, c, c, c));
    }
    ASSERT_TRUE(v);
    const double v1 = std::fabs(r[0] - r[1]) / std::sqrt(2.0);
    const double v2 = std::fabs(r[1] - r[2]) / std::sqrt(2.0);  // the larger, so at the top: 100 %
    // With an even lookback of 2, the median is the mean of the two middle values.
    expect_values_near(*h, {v2, v1, (v1 + v2) / 2, v2, 100}, 1e-12);
    const auto kept = values_of(*h);
    // The returned value equals the previous one, and the outputs are unchanged.
    EXPECT_EQ(step(*h, bar(0, 1, 0, 0)), v);  // a zero close answers the last outputs again
    EXPECT_EQ(values_of(*h), kept);
}

TEST(RviVolatility, SmoothedUpAndDownDeviations) {
    // s is the population deviation of the last two closes, |a - b| / 2, and counts as up or down
    // by the direction of the close. The two averages seed from a mean and then take Wilder's
    // step.
    auto h = make_handle("RviVolatility", {2});
    EXPECT_FALSE(feed_all(*h, closes({1, 2})));  // s 0.5 up
    EXPECT_EQ(step(*h, flat_bar(1)), 50.0);      // s 0.5 down: both averages 0.25
    // s 1 up: up = mul_add(0.25, 1, 1) / 2, down = 0.25 / 2.
    EXPECT_NEAR(*step(*h, flat_bar(3)), 100 * 0.625 / 0.75, 1e-12);
    // Constant closes leave both averages at 0, and the member answers 50 instead of 0 / 0.
    EXPECT_EQ(feed_all(*make_handle("RviVolatility", {2}), closes({4, 4, 4, 4})), 50.0);  // both averages 0
}

// ---------------------------------------------------------------------------------------------
// Range-based estimators

TEST(RangeEstimators, SingleBarTerms) {
    const double e = std::exp(1.0);
    // Open 1 and close e give ln(h/l) = 1, so the value is the square root of the coefficient
    // itself, times 100.
    EXPECT_NEAR(*step(*make_handle("ParkinsonVolatility", {1, 1}), bar(1, e, 1, e)),
                std::sqrt(0.3606737602222412) * 100, 1e-12);
    // ln(h/l) and ln(c/o) are both 1, so the test isolates the two coefficients; annualisation 4
    // contributes the factor 2.
    EXPECT_NEAR(*step(*make_handle("GarmanKlassVolatility", {1, 4}), bar(1, e, 1, e)),
                2 * std::sqrt(0.5 - 0.3862943611198906) * 100, 1e-12);
    // ln(h/c) = 1, ln(h/o) = 2, ln(l/c) = -1, ln(l/o) = 0: the term is 2.
    EXPECT_NEAR(*step(*make_handle("RogersSatchellVolatility", {1, 1}), bar(1, e * e, 1, e)),
                std::sqrt(2.0) * 100, 1e-12);
}

TEST(RangeEstimators, MeanOverTheWindow) {
    const double e = std::exp(1.0);
    auto h = make_handle("ParkinsonVolatility", {2, 1});
    EXPECT_FALSE(step(*h, bar(1, e, 1, e)));  // ln(h/l)^2 = 1
    // The second bar has ln(h/l) = 3, squared 9, and the mean over both bars is (1 + 9) / 2 times
    // the same coefficient.
    EXPECT_NEAR(*step(*h, bar(1, e * e * e, 1, e)), std::sqrt(10 * 0.3606737602222412 / 2) * 100, 1e-12);
}

TEST(YangZhangVolatility, OvernightOpenCloseAndRogersSatchellParts) {
    const double e = std::exp(1.0);
    // After the first bar: overnight returns 0.1 and 0.3; open-to-close 0 and 1; Rogers-Satchell
    // terms 0 * 1 + 0 * (-1) = 0 and 0 * 1 + (-1) * 0 = 0 for the first, 0 for the second too.
    auto h = make_handle("YangZhangVolatility", {2, 1});
    // The first bar only supplies the close for the next overnight return.
    EXPECT_FALSE(step(*h, bar(1, 1, 1, 1)));
    EXPECT_FALSE(step(*h, bar(std::exp(0.1), std::exp(0.1), std::exp(0.1), std::exp(0.1))));
    const double open = std::exp(0.4);
    // k = 0.34 / (1.34 + (n + 1) / (n - 1)) with n = 2.
    const double k = 0.34 / (1.34 + 3.0 / 1.0);
    // The sample variance of the overnight returns 0.1 and 0.3 is 0.02, written as 0.2^2 / 2.
    const double var_o = (0.3 - 0.1) * (0.3 - 0.1) / 2;
    // The sample variance of the open-to-close returns 0 and 1 is 0.5.
    const double var_c = 0.5;
    const double var_rs = 0.0;  // ln(h/c) = 0 and ln(l/o) = 0 in the last bar, the first is flat
    EXPECT_NEAR(*step(*h, bar(open, open * e, open, open * e)),
                std::sqrt((1 - k) * var_rs + (k * var_c + var_o)) * 100, 1e-9);
}

// ---------------------------------------------------------------------------------------------
// Other estimators

TEST(UlcerIndex, ZeroOnARisingSeriesAndTheDrawdownOtherwise) {
    auto rising = make_handle("UlcerIndex", {3});
    // A rising series never falls below its running high, so every drawdown is 0.
    EXPECT_EQ(feed_all(*rising, closes({1, 2, 3, 4, 5})), 0.0);
    auto h = make_handle("UlcerIndex", {2});
    step(*h, flat_bar(10));
    // The drawdowns start only once a full window of closes exists, and the index needs a full
    // window of drawdowns, so the first value comes on bar 2 * 2 - 1. This matches the warm-up of
    // 27 for period 14.
    EXPECT_FALSE(step(*h, flat_bar(10)));                              // drawdown 0
    EXPECT_NEAR(*step(*h, flat_bar(8)), std::sqrt(400.0 / 2), 1e-12);  // drawdown -20 %
}

// After the drawdowns 1 % and 9 % leave the window, the running sum of squares is left a few ulps
// below 0 (1 + 81 = 82 is not undone exactly); the index is 0 there, not the root of a negative.
TEST(UlcerIndex, ZeroNotNaNWhenTheRunningSumEndsBelowZero) {
    // With period 3 the first value needs 2 * 3 - 1 = 5 bars.
    auto h = make_handle("UlcerIndex", {3});
    EXPECT_FALSE(feed_all(*h, closes({10, 10, 9.9, 9.1})));
    EXPECT_TRUE(step(*h, flat_bar(10)));
    EXPECT_TRUE(step(*h, flat_bar(10)));
    // By this bar the window of drawdowns holds only zeros, and the result must be exactly 0.
    EXPECT_EQ(step(*h, flat_bar(10)), 0.0);
}

TEST(MassIndex, SumOfEmaRatios) {
    // Ranges 2, 4, 6, 8 with Ema(2): 3, 5, 7; the Ema of those: 4, then 6.
    auto h = make_handle("MassIndex", {2, 2});
    EXPECT_FALSE(feed_all(*h, {bar(10, 11, 9, 10), bar(10, 12, 8, 10), bar(10, 13, 7, 10)}));
    const double a = 2.0 / 3.0;
    const double e1_3 = std::fma(a, 6.0, (1 - a) * 3.0);
    const double e1_4 = std::fma(a, 8.0, (1 - a) * e1_3);
    // The second EMA seeds from the mean of the first EMA's first two values.
    const double e2_3 = (3.0 + e1_3) / 2;
    const double e2_4 = std::fma(a, e1_4, (1 - a) * e2_3);
    // Compared without tolerance, so the fma steps must match the member's order of operations.
    EXPECT_EQ(step(*h, bar(10, 14, 6, 10)), e1_3 / e2_3 + e1_4 / e2_4);
    EXPECT_EQ(feed_all(*make_handle("MassIndex", {1, 2}), {bar(1, 1, 1, 1), bar(1, 1, 1, 1)}),
              2.0);  // 0 / 0 counts 1
}

TEST(ChaikinVolatility, PercentChangeOfTheRangeEma) {
    // An EMA of period 2 over high - low, then its percent change over 1 bar.
    auto h = make_handle("ChaikinVolatility", {2, 1});
    step(*h, bar(10, 11, 9, 10));  // range 2
    step(*h, bar(10, 12, 8, 10));  // range 4: ema 3
    const double e = std::fma(2.0 / 3.0, 6.0, (1 - 2.0 / 3.0) * 3.0);
    // The EMA seeded at 3 moves to e on the range 6, and the value is the change from 3 in
    // percent.
    EXPECT_EQ(step(*h, bar(10, 13, 7, 10)), (e - 3.0) / 3.0 * 100);
    auto flat = make_handle("ChaikinVolatility", {2, 1});
    EXPECT_EQ(feed_all(*flat, {bar(1, 1, 1, 1), bar(1, 1, 1, 1), bar(1, 5, 1, 1)}), 0.0);  // old ema 0
}

TEST(AverageDailyRange, MeanOfCompletedDaysOnly) {
    // Timestamps are milliseconds since the epoch.
    constexpr std::int64_t kHour = 3'600'000;
    constexpr std::int64_t kDay = 24 * kHour;
    // Averages over 2 completed days with an offset of 0 minutes.
    auto h = make_handle("AverageDailyRange", {2, 0});
    EXPECT_FALSE(step(*h, bar(10, 11, 9, 10, 1 * kHour)));
    // The day's range takes the highest high and lowest low over all of its bars.
    EXPECT_FALSE(step(*h, bar(10, 12, 10, 11, 2 * kHour)));         // day 0: 12 - 9 = 3
    EXPECT_EQ(step(*h, bar(10, 10, 9, 9, kDay + kHour)), 3.0);      // day 1 starts; one day held
    EXPECT_EQ(step(*h, bar(10, 10, 9, 9, kDay + 5 * kHour)), 3.0);  // the day in progress never counts
    // Day 1 completes with range 1, so the mean of the two days is (3 + 1) / 2.
    EXPECT_EQ(step(*h, bar(10, 14, 9, 9, 2 * kDay)), 2.0);          // day 1: range 1
    EXPECT_EQ(step(*h, bar(10, 14, 9, 9, 3 * kDay)), 3.0);          // day 2: range 5, day 0 evicted

    // A bar just before midnight and one at 00:30 UTC share the local day at offset -60 minutes.
    auto shifted = make_handle("AverageDailyRange", {2, -60});
    step(*shifted, bar(10, 11, 9, 10, kDay - kHour / 2));
    // After the shift both bars fall in the same day, so no day has completed.
    EXPECT_FALSE(step(*shifted, bar(10, 11, 9, 10, kDay + kHour / 2)));
    auto utc = make_handle("AverageDailyRange", {2, 0});
    step(*utc, bar(10, 11, 9, 10, kDay - kHour / 2));
    // In UTC the two bars fall on different days, so day 0 completes with range 2.
    EXPECT_EQ(step(*utc, bar(10, 11, 9, 10, kDay + kHour / 2)), 2.0);

    // Before the epoch the days are floored: -1 ms is the day before 0 ms.
    auto early = make_handle("AverageDailyRange", {2, 0});
    step(*early, bar(10, 11, 9, 10, -1));
    // The bar at -1 ms floors into day -1, which completes when the bar at 0 arrives.
    EXPECT_EQ(step(*early, bar(10, 11, 9, 10, 0)), 2.0);
}

}  // namespace
}  // namespace tolvane
