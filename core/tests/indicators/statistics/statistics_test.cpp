// Rolling statistics and regression: every member's constructor rules, hand-computed values on short
// series, the zero guards on flat windows (also where the rounded mean of a flat window is a few ulps
// off its value), the incremental regression and power sums against fresh two-pass fits over a long
// walk, and the hourly statistics of the seasonal z-score. What every member must satisfy is checked
// by the property suite.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "blocks/least_squares.hpp"
#include "handle_support.hpp"
#include "indicators/statistics/rolling_quantile.hpp"
#include "indicators/statistics/sample_entropy.hpp"
#include "indicators/statistics/skewness.hpp"
#include "registry.hpp"

namespace tolvane {
namespace {

using test::flat_bar;
using test::make_handle;
using test::step;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kTiny = 1e-300;  // a count the registry reads as 0, reaching the constructor's zero rule
constexpr double kTol = 1e-12;

// Feeds the closes one flat bar each and returns the value of the last one.
std::optional<double> feed(const char* name, const std::vector<double>& params,
                           const std::vector<double>& closes) {
    auto h = make_handle(name, params);
    std::optional<double> last;
    for (double c : closes) last = step(*h, flat_bar(c));
    return last;
}

// ---------------------------------------------------------------------------------------------
// Constructor rules, in their documented order

const char* const kZero = "period must be greater than zero";
const char* const kMax =
    "invalid period: period exceeds the maximum supported window length (see MAX_PERIOD)";
const char* const kQuantile = "invalid parameter: rolling quantile must be a finite value in [0.0, 1.0]";
const char* const kRFactor = "invalid parameter: sample entropy r_factor must be finite and positive";
constexpr double kHuge = 1.8446744073709552e19;  // a count read as 2^64 - 1

const test::ConstructorCase kCtorCases[] = {
    {"StdDev", {kTiny}, kZero},
    {"StdDev", {16777217}, kMax},
    {"StdDev", {16777216}, nullptr},
    {"Variance", {kTiny}, kZero},
    {"ZScore", {16777217}, kMax},
    {"CoefficientOfVariation", {kTiny}, kZero},
    {"Skewness", {2}, "invalid period: skewness needs period >= 3"},
    {"Skewness", {kTiny}, "invalid period: skewness needs period >= 3"},  // its own rule, not the zero rule
    {"Skewness", {16777217}, kMax},
    {"Kurtosis", {3}, "invalid period: kurtosis needs period >= 4"},
    {"Kurtosis", {16777217}, kMax},
    {"JarqueBera", {3}, "invalid period: Jarque-Bera needs period >= 4"},
    {"JarqueBera", {16777217}, kMax},
    {"LinearRegression", {1}, "invalid period: linear regression needs period >= 2"},
    {"LinearRegression", {16777217}, kMax},
    {"LinearRegression", {16777216}, nullptr},
    {"LinRegSlope", {1}, "invalid period: linear regression slope needs period >= 2"},
    {"LinRegAngle", {kTiny}, "invalid period: linear regression slope needs period >= 2"},
    {"LinRegAngle", {16777217}, kMax},
    {"LinRegIntercept", {1}, "invalid period: linear regression intercept needs period >= 2"},
    {"Tsf", {1}, "invalid period: time series forecast needs period >= 2"},
    {"Tsf", {16777217}, kMax},
    {"RSquared", {1}, "invalid period: R² needs period >= 2"},
    {"RSquared", {16777217}, kMax},
    {"StandardError", {2}, "invalid period: standard error needs period >= 3"},
    {"StandardError", {16777217}, kMax},
    {"DetrendedStdDev", {1}, "invalid period: detrended stddev needs period >= 2"},
    {"DetrendedStdDev", {16777217}, kMax},
    {"RollingQuantile", {kTiny, 2}, kZero},    // the period before the quantile
    {"RollingQuantile", {16777217, 2}, kMax},  // bounded before the quantile
    {"RollingQuantile", {5, 1.5}, kQuantile},
    {"RollingQuantile", {5, -0.25}, kQuantile},
    {"RollingQuantile", {5, 0}, nullptr},
    {"RollingQuantile", {5, 1}, nullptr},
    {"RollingIqr", {kTiny}, kZero},
    {"RollingIqr", {16777217}, kMax},
    {"MedianAbsoluteDeviation", {kTiny}, kZero},
    {"RollingPercentileRank", {16777217}, kMax},
    {"RollingMinMaxScaler", {1}, "invalid period: min-max scaler needs period >= 2"},
    {"RollingMinMaxScaler", {16777217}, kMax},
    {"LogReturn", {kTiny}, kZero},
    {"LogReturn", {16777217}, kMax},
    {"LogReturn", {16777216}, nullptr},
    {"Autocorrelation", {kTiny, kTiny}, "invalid period: autocorrelation lag must be >= 1"},  // lag first
    {"Autocorrelation", {3, 3}, "invalid period: autocorrelation needs period > lag"},
    {"Autocorrelation", {kTiny, 1}, "invalid period: autocorrelation needs period > lag"},
    {"Autocorrelation", {2e7, 1}, nullptr},  // not bounded
    {"HurstExponent", {8, 4}, nullptr},
    {"HurstExponent", {7, 4}, "invalid period: Hurst period must be >= 2 * chunks"},
    {"HurstExponent", {1, 1}, "invalid period: Hurst chunks must be >= 2"},  // chunks first
    {"HurstExponent", {1, 16777217}, kMax},  // chunks bounded before the period rule
    {"HurstExponent", {2e7, 2}, nullptr},    // the period is not bounded
    {"ShannonEntropy", {kTiny, 1}, kZero},   // either zero first
    {"ShannonEntropy", {20, kTiny}, kZero},
    {"ShannonEntropy", {20, 1}, "invalid period: Shannon entropy needs bins >= 2"},
    {"ShannonEntropy", {20, 16777217}, kMax},
    {"ShannonEntropy", {2e7, 10}, nullptr},  // the period is not bounded
    {"SampleEntropy", {kTiny, 2, 0.2}, kZero},
    {"SampleEntropy", {4, kTiny, -1}, kZero},  // either count zero first
    {"SampleEntropy", {3, 2, 0.2}, "invalid period: sample entropy needs period >= m + 2"},
    {"SampleEntropy", {3, 2, -1}, "invalid period: sample entropy needs period >= m + 2"},
    // m + 2 must not wrap round for the largest m.
    {"SampleEntropy", {5, kHuge, 0.2}, "invalid period: sample entropy needs period >= m + 2"},
    {"SampleEntropy", {4, 2, 0}, kRFactor},
    {"SampleEntropy", {4, 2, -0.5}, kRFactor},
    {"SampleEntropy", {4, 2, kTiny}, nullptr},
    {"SampleEntropy", {2e7, 2, 0.2}, nullptr},  // not bounded
    {"SeasonalZScore", {-2147483648.0}, nullptr},
    {"SeasonalZScore", {2147483647.0}, nullptr},
};

TEST(StatisticsConstructors, ChecksInOrderWithTheirTexts) {
    test::expect_constructor_cases(kCtorCases);
}

TEST(StatisticsConstructors, KindsOfTheErrors) {
    EXPECT_EQ(Skewness::make(0).error().kind, IndicatorError::Kind::InvalidPeriod);
    // Non-finite reals never pass the registry, but the constructors reject them too.
    EXPECT_EQ(RollingQuantile::make(5, kNaN).error().kind, IndicatorError::Kind::InvalidParameter);
    EXPECT_EQ(RollingQuantile::make(5, kInf).error().kind, IndicatorError::Kind::InvalidParameter);
    EXPECT_EQ(SampleEntropy::make(10, 2, kInf).error().kind, IndicatorError::Kind::InvalidParameter);
    EXPECT_EQ(SampleEntropy::make(10, 2, kNaN).error().kind, IndicatorError::Kind::InvalidParameter);
    EXPECT_EQ(SampleEntropy::make(10, 0, 0.2).error().kind, IndicatorError::Kind::PeriodZero);
}

// ---------------------------------------------------------------------------------------------
// Hand-computed values on short series

struct ValueCase {
    const char* name;
    std::vector<double> params;
    std::vector<double> closes;
    double expected;
    double tol;  // 0: exact
};

const double kSkew124 = (20.0 / 27.0) / std::pow(14.0 / 9.0, 1.5);  // deviations -4/3, -1/3, 5/3
const double kKurt12310 = 348.5 / (12.5 * 12.5) - 3.0;              // deviations -3, -2, -1, 6
const double kSkew12310 = 45.0 / std::pow(12.5, 1.5);

const ValueCase kValueCases[] = {
    // Population, not sample, deviation: sqrt(1.25), not sqrt(5/3).
    {"StdDev", {4}, {1, 2, 3, 4}, std::sqrt(1.25), 0},
    {"Variance", {4}, {1, 2, 3, 4}, 1.25, 0},
    {"StdDev", {3}, {9, 1, 2, 3}, std::sqrt(2.0 / 3.0), kTol},  // the 9 has left the window
    {"ZScore", {3}, {1, 2, 3}, 1.0 / std::sqrt(2.0 / 3.0), kTol},
    {"ZScore", {3}, {5, 5, 5}, 0, 0},
    {"CoefficientOfVariation", {3}, {1, 2, 3}, std::sqrt(2.0 / 3.0) / 2.0, kTol},
    {"CoefficientOfVariation", {3}, {4, 4, 4}, 0, 0},
    {"CoefficientOfVariation", {3}, {-1, 0, 1}, 0, 0},  // mean exactly 0
    {"Skewness", {3}, {1, 2, 4}, kSkew124, kTol},
    {"Skewness", {3}, {7, 7, 7}, 0, 0},
    {"Kurtosis", {4}, {1, 2, 3, 10}, kKurt12310, kTol},
    {"Kurtosis", {4}, {2, 2, 2, 2, 2}, 0, 0},
    {"JarqueBera",
     {4},
     {1, 2, 3, 10},
     (kKurt12310 * kKurt12310 * 0.25 + kSkew12310 * kSkew12310) * (4.0 / 6.0),
     kTol},
    {"JarqueBera", {4}, {3, 3, 3, 3}, 0, 0},
    // The line through 1, 2, 3.
    {"LinRegSlope", {3}, {1, 2, 3}, 1, kTol},
    {"LinearRegression", {3}, {1, 2, 3}, 3, kTol},
    {"LinRegIntercept", {3}, {1, 2, 3}, 1, kTol},
    {"Tsf", {3}, {1, 2, 3}, 4, kTol},
    {"LinRegAngle", {3}, {1, 2, 3}, 45, kTol},
    {"LinRegAngle", {3}, {3, 2, 1}, -45, kTol},
    // 1, 2, 4: slope 1.5, fitted 5/6, 7/3, 23/6; residual sum of squares 1/6 of a total 14/3.
    {"LinRegSlope", {3}, {1, 2, 4}, 1.5, kTol},
    {"LinearRegression", {3}, {1, 2, 4}, 23.0 / 6.0, kTol},
    {"LinRegIntercept", {3}, {1, 2, 4}, 5.0 / 6.0, kTol},
    {"Tsf", {3}, {1, 2, 4}, 16.0 / 3.0, kTol},
    {"RSquared", {3}, {1, 2, 4}, 27.0 / 28.0, kTol},
    {"RSquared", {3}, {6, 6, 6}, 1, 0},  // no variation to explain
    {"RSquared", {2}, {1, 3}, 1, kTol},  // two points lie on their line
    {"StandardError", {3}, {1, 2, 4}, std::sqrt(1.0 / 6.0), kTol},
    {"DetrendedStdDev", {3}, {1, 2, 4}, std::sqrt(1.0 / 18.0), kTol},
    {"DetrendedStdDev", {4}, {1, 2, 3, 4}, 0, kTol},  // on the line
    // Order statistics.
    {"RollingQuantile", {5, 0.25}, {5, 1, 4, 2, 3}, 2, 0},
    {"RollingQuantile", {2, 0.25}, {2, 1}, 1.25, 0},
    {"RollingQuantile", {1, 0.7}, {4, 9}, 9, 0},
    {"RollingQuantile", {4, 1}, {4, 1, 3, 2}, 4, 0},
    {"RollingIqr", {4}, {4, 1, 3, 2}, 3.25 - 1.75, 0},
    {"RollingIqr", {1}, {4, 9}, 0, 0},
    // Median 2.5; absolute deviations 1.5, 0.5, 0.5, 1.5 whose median is 1.
    {"MedianAbsoluteDeviation", {4}, {1, 2, 3, 4}, 1, 0},
    {"MedianAbsoluteDeviation", {5}, {10, 1, 2, 3, 4}, 1, 0},  // median 3; deviations 7, 2, 1, 0, 1
    {"MedianAbsoluteDeviation", {4}, {1, 2, 3, 10}, 1, 0},     // the midpoint 2.5, not a quantile rule
    {"RollingPercentileRank", {4}, {1, 2, 3, 4}, 87.5, 0},     // a new maximum: (3 + 0.5) / 4
    {"RollingPercentileRank", {4}, {2, 2, 1, 2}, 62.5, 0},     // ties count half: (1 + 1.5) / 4
    {"RollingPercentileRank", {4}, {2, 3, 4, 1}, 12.5, 0},     // a new minimum
    {"RollingMinMaxScaler", {3}, {1, 5, 2}, 0.25, 0},
    {"RollingMinMaxScaler", {3}, {9, 2, 2, 2}, 0.5, 0},  // flat window
    // Time-series diagnostics.
    {"Autocorrelation", {4, 1}, {1, 2, 3, 4}, 0.25, kTol},  // (0.75 - 0.25 + 0.75) / 5
    {"Autocorrelation", {4, 2}, {1, 2, 3, 4}, -0.3, kTol},  // (-0.75 - 0.75) / 5
    {"Autocorrelation", {3, 1}, {2, 2, 2}, 0, 0},
    // Points (ln 4, ln(2 / sqrt(1.25))) and (ln 2, ln 1).
    {"HurstExponent", {4, 2}, {1, 2, 3, 4}, std::log(2.0 / std::sqrt(1.25)) / std::log(2.0), kTol},
    {"HurstExponent", {4, 2}, {1, 2, 2, 1}, 1, kTol},
    {"HurstExponent", {4, 2}, {3, 3, 3, 3}, 0.5, 0},  // every segment left out: no points
    {"ShannonEntropy", {4, 2}, {1, 2, 3, 4}, 1, 0},   // two bins of two
    {"ShannonEntropy", {4, 4}, {1, 2, 3, 4}, 2, 0},   // the maximum in the last bin: four bins of one
    {"ShannonEntropy", {4, 3}, {1, 1, 1, 4}, -(0.75 * std::log2(0.75) + 0.25 * std::log2(0.25)), kTol},
    {"ShannonEntropy", {3, 5}, {2, 2, 2}, 0, 0},
    // Templates of one value: three pairs match (the zeros), none of them on the next value.
    {"SampleEntropy", {6, 1, 0.1}, {0, 10, 0, 20, 0, 30}, std::log(3.0), kTol},
    // Starts 1, 2, 1, 3, 1: three pairs match, one of them also on the next value.
    {"SampleEntropy", {6, 1, 0.1}, {1, 2, 1, 3, 1, 2}, -std::log(1.0 / 3.0), kTol},
    {"SampleEntropy", {4, 1, 0.1}, {1, 2, 3, 4}, 0, 0},  // no template matches
    {"SampleEntropy", {4, 2, 0.5}, {8, 8, 8, 8}, 0, 0},  // no variance
};

TEST(StatisticsValues, HandComputedOnShortSeries) {
    for (const ValueCase& c : kValueCases) {
        SCOPED_TRACE(c.name);
        const auto got = feed(c.name, c.params, c.closes);
        ASSERT_TRUE(got.has_value());
        if (c.tol == 0) {
            EXPECT_EQ(*got, c.expected);
        } else {
            EXPECT_NEAR(*got, c.expected, c.tol);
        }
    }
}

// A window of equal closes whose rounded sum divided by n is not the close (0.1 * 3 sums to
// 0.30000000000000004, 0.7 * 6 to a mean of 0.7000000000000001): deviations taken about that mean
// would all be a few ulps off zero, making Jarque-Bera n/3, the autocorrelation (n - lag)/n and the
// rescaled ranges n - 1 instead of the flat window's values.
TEST(StatisticsValues, FlatWindowsWhoseRoundedMeanMissesTheValue) {
    EXPECT_EQ(feed("JarqueBera", {6}, std::vector<double>(6, 0.7)), 0.0);
    EXPECT_EQ(feed("Autocorrelation", {3, 1}, {0.1, 0.1, 0.1}), 0.0);
    EXPECT_EQ(feed("HurstExponent", {6, 2}, std::vector<double>(6, 0.1)), 0.5);
    EXPECT_EQ(feed("StandardError", {3}, {0.1, 0.1, 0.1}), 0.0);
    EXPECT_EQ(feed("DetrendedStdDev", {6}, std::vector<double>(6, 0.7)), 0.0);
    EXPECT_EQ(feed("SampleEntropy", {3, 1, 0.2}, {0.1, 0.1, 0.1}), 0.0);
    EXPECT_EQ(feed("Skewness", {3}, {0.1, 0.1, 0.1, 0.1, 0.1}), 0.0);
    EXPECT_EQ(feed("Kurtosis", {6}, std::vector<double>(9, 0.7)), 0.0);
    EXPECT_EQ(feed("ZScore", {3}, {0.1, 0.1, 0.1, 0.1}), 0.0);
    EXPECT_EQ(feed("RSquared", {3}, {0.1, 0.1, 0.1, 0.1}), 1.0);
}

// Near 1e7, a window that turns flat between two exact recomputations leaves its running sums with a
// residue of the values that have left (here a variance of 1.2e-7 where 0 is due): the guards must
// still see a flat window, or the ratios come out as that residue's noise (a kurtosis of -3).
TEST(StatisticsValues, WindowTurningFlatBetweenRecomputations) {
    const std::vector<double> closes = {9988012.330864085, 10006012.353086308, 10020012.37037026,
                                        9962012.29876532,  9962012.29876532,   9962012.29876532,
                                        9962012.29876532,  9962012.29876532};
    auto kurtosis = make_handle("Kurtosis", {4});
    auto skewness = make_handle("Skewness", {4});
    auto z = make_handle("ZScore", {4});
    auto r2 = make_handle("RSquared", {4});
    for (std::size_t i = 0; i < closes.size(); ++i) {
        const Bar b = flat_bar(closes[i]);
        const auto k = step(*kurtosis, b);
        const auto s = step(*skewness, b);
        const auto zz = step(*z, b);
        const auto r = step(*r2, b);
        if (i < 6) continue;  // the window of four is flat from the seventh close on
        SCOPED_TRACE(i);
        EXPECT_EQ(k, 0.0);
        EXPECT_EQ(s, 0.0);
        EXPECT_EQ(zz, 0.0);
        EXPECT_EQ(r, 1.0);
    }
}

TEST(LogReturn, OverNClosesSkippingThoseThatAreNotPositive) {
    auto h = make_handle("LogReturn", {2});
    EXPECT_EQ(h->warmup_period(), 3u);
    EXPECT_FALSE(step(*h, flat_bar(100)));
    EXPECT_FALSE(step(*h, flat_bar(0)));  // no logarithm: ignored
    EXPECT_FALSE(step(*h, flat_bar(110)));
    Bar negative = flat_bar(-5);
    EXPECT_FALSE(step(*h, negative));
    EXPECT_EQ(step(*h, flat_bar(121)), std::log(121.0 / 100.0));
    EXPECT_EQ(step(*h, flat_bar(99)), std::log(99.0 / 110.0));
}

// ---------------------------------------------------------------------------------------------
// Incremental sums against fresh two-pass fits

// Over thousands of evictions and recomputations on a walk near 1e7, the incremental regression sums
// and power sums stay close to a fit computed afresh from the window.
TEST(StatisticsValues, IncrementalSumsFollowFreshFitsOverALongWalk) {
    constexpr std::size_t n = 14;
    auto line = make_handle("LinearRegression", {n});
    auto slope = make_handle("LinRegSlope", {n});
    auto r2 = make_handle("RSquared", {n});
    auto skew = make_handle("Skewness", {n});
    std::mt19937_64 rng(5);
    std::normal_distribution<double> move(0.0, 3.0);
    std::vector<double> xs;
    double price = 1e7;
    PositionFit fit(n);
    for (int i = 0; i < 5000; ++i) {
        price += move(rng);
        xs.push_back(price);
        const auto got_line = step(*line, flat_bar(price));
        const auto got_slope = step(*slope, flat_bar(price));
        const auto got_r2 = step(*r2, flat_bar(price));
        const auto got_skew = step(*skew, flat_bar(price));
        if (xs.size() < n) {
            EXPECT_FALSE(got_line || got_slope || got_r2 || got_skew);
            continue;
        }
        Window<double> w(n);
        for (std::size_t j = xs.size() - n; j < xs.size(); ++j) w.push(xs[j]);
        const PositionFit::Line want = fit.fit(w);
        double total = 0.0;
        double m3 = 0.0;
        double ssr = 0.0;
        for (std::size_t j = 0; j < n; ++j) {
            const double d = w[j] - want.mean;
            const double r = w[j] - want.mean - (want.intercept + want.slope * static_cast<double>(j));
            total += d * d;
            m3 += d * d * d;
            ssr += r * r;
        }
        ASSERT_NEAR(*got_line, want.newest, 1e-6) << i;
        ASSERT_NEAR(*got_slope, want.slope, 1e-7) << i;
        ASSERT_NEAR(*got_r2, 1.0 - ssr / total, 1e-7) << i;
        const double var = total / n;
        ASSERT_NEAR(*got_skew, (m3 / n) / std::pow(var, 1.5), 1e-6) << i;
    }
}

// ---------------------------------------------------------------------------------------------
// Seasonal z-score

constexpr std::int64_t kHour = 3'600'000;
constexpr std::int64_t kDay = 24 * kHour;

Bar bar_at(std::int64_t ts, double close) {
    Bar b = flat_bar(close);
    b.ts = ts;
    return b;
}

TEST(SeasonalZScore, NothingUntilAnHourHasTwoEarlierReturns) {
    auto h = make_handle("SeasonalZScore", {0});
    EXPECT_FALSE(step(*h, bar_at(0, 100)));             // stored only
    EXPECT_FALSE(step(*h, bar_at(kDay, 110)));          // hour 0: r = 0.1, first return
    EXPECT_FALSE(step(*h, bar_at(kDay + kHour, 121)));  // hour 1 does not count for hour 0
    EXPECT_FALSE(step(*h, bar_at(2 * kDay, 108.9)));    // hour 0: r = -0.1, second return
    // Hour 0 holds 0.1 and -0.1: mean 0, sample variance 0.02.
    const double r = 118.8 / 108.9 - 1.0;
    const double r1 = 110.0 / 100.0 - 1.0;
    const double r2 = 108.9 / 121.0 - 1.0;
    const double mean = r1 + (r2 - r1) / 2.0;
    const double squares = (r2 - mean) * (r2 - r1);
    EXPECT_EQ(step(*h, bar_at(3 * kDay, 118.8)), (r - mean) / std::sqrt(squares));
}

TEST(SeasonalZScore, LocalHourWithOffsetAndBeforeTheEpoch) {
    // With an offset of +60 minutes, 23:30 UTC is hour 0 of the next local day: three bars at that
    // time build one hour's statistics, and a fourth is judged against them.
    auto shifted = make_handle("SeasonalZScore", {60});
    const std::int64_t late = 23 * kHour + kHour / 2;
    step(*shifted, bar_at(kHour / 2, 10));  // 00:30 UTC is local hour 1: stored only
    EXPECT_FALSE(step(*shifted, bar_at(late, 11)));
    EXPECT_FALSE(step(*shifted, bar_at(kDay + late, 12)));
    EXPECT_TRUE(step(*shifted, bar_at(2 * kDay + late, 13)));

    // -1 ms is 23:59:59.999 of the day before the epoch, hour 23, like 23:00 the day after.
    auto early = make_handle("SeasonalZScore", {0});
    step(*early, bar_at(-2 * kDay, 10));
    step(*early, bar_at(-1, 11));
    step(*early, bar_at(23 * kHour, 12));
    EXPECT_TRUE(step(*early, bar_at(kDay + 23 * kHour, 13)));
}

TEST(SeasonalZScore, ZeroPreviousCloseAndZeroVariance) {
    // Returns 0 (after a zero close), 0, then 0.5: the hour's variance is 0, so z is 0.
    auto h = make_handle("SeasonalZScore", {0});
    step(*h, bar_at(0, 0));
    EXPECT_FALSE(step(*h, bar_at(kDay, 2)));      // previous close exactly 0: r = 0
    EXPECT_FALSE(step(*h, bar_at(2 * kDay, 2)));  // r = 0
    EXPECT_EQ(step(*h, bar_at(3 * kDay, 3)), 0.0);
}

}  // namespace
}  // namespace tolvane
