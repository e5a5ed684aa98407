// Moving averages and price transforms: hand-computed values of every member on short series, the
// edge cases of the exact arithmetic (seeding, recomputation cadence, chained stages) and the
// constructor rules. What every member must satisfy is checked by the property suite.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "handle_support.hpp"
#include "indicators/moving_averages/alma.hpp"
#include "indicators/moving_averages/ema.hpp"
#include "indicators/moving_averages/jma.hpp"
#include "indicators/moving_averages/sma.hpp"
#include "indicators/moving_averages/wma.hpp"
#include "registry.hpp"

namespace tolvane {
namespace {

using test::bar;
using test::closes;
using test::expect_sequence;
using test::flat_bar;
using test::kNone;
using test::make_handle;
using test::run;
using test::step;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

using Case = test::SequenceCase;

// ---------------------------------------------------------------------------------------------
// Exact values: the arithmetic here is exact in binary, so results must match to the last bit.

TEST(MovingAverages, SmaEmaWmaExactValues) {
    const struct {
        const char* name;
        std::vector<double> in;
        std::vector<double> want;
    } cases[] = {
        {"Sma", {1, 2, 3, 4}, {kNone, kNone, 2, 3}},
        // alpha = 0.5: mean seed 2, then 0.5 * 4 + 0.5 * 2 = 3, then 0.5 * 10 + 0.5 * 3.
        {"Ema", {1, 2, 3, 4, 10}, {kNone, kNone, 2, 3, 6.5}},
        // (1 + 4 + 9) / 6, then the incremental numerator: (2 + 6 + 12) / 6, (3 + 8 + 30) / 6.
        {"Wma", {1, 2, 3, 4, 10}, {kNone, kNone, 14.0 / 6, 20.0 / 6, 41.0 / 6}},
    };
    for (const auto& c : cases) {
        auto h = make_handle(c.name, {3});
        auto got = run(*h, closes(c.in));
        for (std::size_t i = 0; i < c.want.size(); ++i) {
            if (std::isnan(c.want[i]))
                EXPECT_FALSE(got[i]) << c.name << " step " << i;
            else
                EXPECT_EQ(got[i], c.want[i]) << c.name << " step " << i;
        }
    }
}

// The Sma's running sum drifts when a huge value swallows small ones; the exact recomputation every
// 16n updates (48 for n = 3) restores the true mean, and not one update earlier.
TEST(MovingAverages, SmaRecomputesExactlyEvery16nUpdates) {
    Sma sma(3);
    std::vector<std::optional<double>> got;
    got.push_back(sma.update(1e17));
    for (int i = 1; i < 60; ++i) got.push_back(sma.update(1.0));
    // 1e17 + 1 + 1 rounds to 1e17, so once 1e17 leaves the running sum holds 1 instead of 3.
    for (int i = 3; i < 47; ++i) EXPECT_EQ(got[i], 1.0 / 3) << "update " << i + 1;
    EXPECT_EQ(got[47], 1.0);  // the 48th update
    EXPECT_EQ(got[59], 1.0);
}

// ---------------------------------------------------------------------------------------------
// Hand-computed values of every member on a short series, through the registry and the handle.

std::vector<Case> close_cases() {
    const double e = std::exp(-1.0 / 18);       // Alma(3, 0.5, 1): s2 = 18, weights e, 1, e
    const double r2 = std::numbers::sqrt2 / 2;  // SineWeightedMa(3): weights r2, 1, r2
    const double kama3 = 17.0 / 9;              // Kama(2, 2, 30) after 1, 2, 3
    const double kama4 = 193.0 / 81;            // ... then 3
    const double slow = 2.0 / 31;
    // Frama(4) at 2, 4, 3, 5: r_old = r_new = 1, r_all = 3/4.
    const double frama_alpha = std::exp(-4.6 * ((std::log(2.0) - std::log(0.75)) / std::log(2.0) - 1));
    return {
        {"Smma", {3}, closes({1, 2, 3, 4}), {kNone, kNone, 2, 8.0 / 3}},
        // Linear input: Ema(2) of 1, 2, 3, 4 lags by 0.5 (1.5, 2.5, 3.5); its Ema lags by 1 (2, 3),
        // the third stage by 1.5 (2.5). Dema and Tema remove the lag exactly.
        {"Dema", {2}, closes({1, 2, 3, 4}), {kNone, kNone, 3, 4}},
        {"Tema", {2}, closes({1, 2, 3, 4}), {kNone, kNone, kNone, 4}},
        {"GeneralizedDema", {2, 0.5}, closes({1, 2, 3, 4}), {kNone, kNone, 2.75, 3.75}},
        // Length 1: every stage passes the close through; the coefficients sum to 1.
        {"T3", {1, 0.7}, closes({5, 7}), {5, 7}},
        // A stage that overflows gives no value, and the inf it holds keeps it so.
        {"Dema", {2}, closes({1e308, 1e308, 1, 1}), {kNone, kNone, kNone, kNone}},
        // Sma(2) -> 1.5, 2.5, 3.5, 4.5; Sma(3) of those.
        {"Trima", {4}, closes({1, 2, 3, 4, 5}), {kNone, kNone, kNone, 2.5, 3.5}},
        // Wma(2): 11/3, 14/3; Wma(4): 3, 4; raw 13/3, 16/3; Wma(2) of raw = 5.
        {"Hma", {4}, closes({1, 2, 3, 4, 5}), {kNone, kNone, kNone, kNone, 5}},
        // Ema(2): 3.5, 4.5; Ema(4): 2.5, 3.5; raw 4.5, 5.5; their Ema(2) seed = 5.
        {"Ehma", {4}, closes({1, 2, 3, 4, 5}), {kNone, kNone, kNone, kNone, 5}},
        // lag 1: de-lagged 3, 4, 5, 6; Ema(3) seed (3 + 4 + 5) / 3 = 4, then 0.5 * 6 + 0.5 * 4.
        {"Zlema", {3}, closes({1, 2, 3, 4, 5}), {kNone, kNone, kNone, 4, 5}},
        {"Alma", {3, 0.5, 1}, closes({1, 2, 6}), {kNone, kNone, (e * 1 + 2 + e * 6) / (2 * e + 1)}},
        // A sigma so large that every weight (or s2 itself) underflows: the Gaussian is narrower than
        // one index, so the average is the close nearest the centre, or the mean of two at equal
        // distance, instead of NaN.
        {"Alma",
         {9, 0.85, 2000},
         closes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}),
         {kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, 8, 9}},
        {"Alma", {3, 0.5, 1e300}, closes({1, 2, 6}), {kNone, kNone, 2}},
        {"Alma", {4, 0.5, 1e300}, closes({1, 2, 6, 7}), {kNone, kNone, kNone, 4}},
        {"SineWeightedMa", {3}, closes({1, 2, 6}), {kNone, kNone, (r2 * 1 + 2 + r2 * 6) / (1 + 2 * r2)}},
        // er = 1, sc = 2/3 from prev = the oldest close; then a flat window: er = 0, sc = slow_sc.
        {"Kama",
         {2, 2, 30},
         closes({1, 2, 3, 3, 3}),
         {kNone, kNone, kama3, kama4, slow * slow * (3 - kama4) + kama4}},
        {"Kama", {2, 2, 30}, closes({5, 5, 5}), {kNone, kNone, 5}},
        // 1, 2, 4, 3: d < 1 so alpha clamps to 1 and the value is the close; then 2, 4, 3, 5.
        {"Frama",
         {4},
         closes({1, 2, 4, 3, 5}),
         {kNone, kNone, kNone, 3, (1 - frama_alpha) * 3 + 5 * frama_alpha}},
        // A flat half window: alpha = 0.01, prev = the close.
        {"Frama", {2}, closes({1, 3}), {kNone, 3}},
        // k0 = 0.5. Moves up 1, up 2: cmo 100, k 0.5, prev = close 4. Then up 2, down 1: cmo 100/3.
        {"Vidya", {3, 2}, closes({1, 2, 4, 3}), {kNone, kNone, 4, 23.0 / 6}},
        // n = 1: beta = alpha = 0, so the smoother follows the close.
        {"Jma", {1, 0, 1}, closes({5, 7, 4}), {5, 7, 4}},
        // Seed 3; r = (6/3)^2 = 4, md = 3 + 3 / (16 * 1.2); a non-positive close leaves md.
        {"McGinleyDynamic", {2}, closes({2, 4, 6, -1}), {kNone, 3, 3.15625, 3.15625}},
        {"HoltWinters", {0.5, 0.5}, closes({10, 12, 13}), {kNone, 14, 15.25}},
        // The stages start at the first close. n = 1: gamma = 0, the stages shift the closes along,
        // padded with the first: outputs 6, (12 + 2 * 6 + 2 * 6 + 6) / 6, (18 + 2 * 12 + 2 * 6 + 6) / 6.
        {"AdaptiveLaguerreFilter", {1}, closes({6, 12, 18}), {6, 7, 10}},
        // n = 2: errors 0 and |12 - 6| = 6 normalise to 0 and 1, gamma = 0.5:
        // L = 9, 4.5, 6.75, 5.625, output 37.125 / 6.
        {"AdaptiveLaguerreFilter", {2}, closes({6, 12}), {kNone, 6.1875}},
        // A constant series gives the constant from the first value on.
        {"AdaptiveLaguerreFilter", {3}, closes({5, 5, 5, 5}), {kNone, kNone, 5, 5}},
        {"MedianMa", {4}, closes({5, 1, 4, 2, 10}), {kNone, kNone, kNone, 3, 3}},
        {"MedianMa", {3}, closes({5, 1, 4}), {kNone, kNone, 4}},
        {"GeometricMa", {2}, closes({2, 8, 32}), {kNone, 4, 16}},
        {"MidPoint", {3}, closes({1, 5, 3, 2}), {kNone, kNone, 3, 3.5}},
    };
}

TEST(MovingAverages, HandComputedCloseMembers) {
    test::expect_sequences(close_cases());
}

TEST(MovingAverages, HandComputedBarMembers) {
    const Case cases[] = {
        {"AvgPrice", {}, {bar(2, 4, 1, 3)}, {2.5}},
        {"MedianPrice", {}, {bar(2, 4, 1, 3)}, {2.5}},
        {"TypicalPrice", {}, {bar(2, 4, 1, 3)}, {8.0 / 3}},
        {"WeightedClose", {}, {bar(2, 4, 1, 3)}, {2.75}},
        {"MidPrice", {2}, {bar(9, 10, 8, 9), bar(10, 12, 9, 11), bar(11, 11, 10, 10)}, {kNone, 10, 10.5}},
        {"Vwma", {2}, {bar(10, 10, 10, 10, 1), bar(20, 20, 20, 20, 3)}, {kNone, 17.5}},
        // The volume leaves the window: 17.5, 34, 38.5, 59 / 1.4, 15 / 0.3, then no volume at all,
        // where the running volume sum holds only rounding residue and the value is the plain mean.
        {"Vwma",
         {3},
         {bar(10, 10, 10, 10, 1.1), bar(20, 20, 20, 20, 0.3), bar(30, 30, 30, 30, 0.6),
          bar(40, 40, 40, 40, 1.1), bar(50, 50, 50, 50, 0.3), bar(60, 60, 60, 60, 0), bar(70, 70, 70, 70, 0),
          bar(80, 80, 80, 80, 0)},
         {kNone, kNone, 17.5, 34, 38.5, 59 / 1.4, 50, 70}},
        // No volume at all: the plain mean of the closes.
        {"Vwma",
         {2},
         {bar(10, 10, 10, 10, 0), bar(20, 20, 20, 20, 0), bar(30, 30, 30, 30, 0)},
         {kNone, 15, 25}},
        // V = 4: (20 * 3 + 1 * 20) / 4 with prev = the close; then V = 4: (30 * 1 + 3 * 20) / 4.
        {"Evwma",
         {2},
         {bar(10, 10, 10, 10, 1), bar(20, 20, 20, 20, 3), bar(30, 30, 30, 30, 1)},
         {kNone, 20, 22.5}},
        // 1e17 + 1 rounds to 1e17, so once it leaves, the running volume sum says 1 where the window
        // holds 2: 30 instead of 25. The exact recomputation every n updates (here the fourth)
        // restores V = 2: (40 + 30) / 2, then (50 + 35) / 2.
        {"Evwma",
         {2},
         {bar(10, 10, 10, 10, 1e17), bar(20, 20, 20, 20, 1), bar(30, 30, 30, 30, 1), bar(40, 40, 40, 40, 1),
          bar(50, 50, 50, 50, 1)},
         {kNone, 20, 30, 35, 42.5}},
        // No volume: the close the first time, then the previous value stands.
        {"Evwma",
         {2},
         {bar(10, 10, 10, 10, 0), bar(20, 20, 20, 20, 0), bar(30, 30, 30, 30, 0)},
         {kNone, 20, 20}},
    };
    test::expect_sequences(cases);
}

TEST(MovingAverages, MaEnvelopeOutputsAndKeptValues) {
    auto h = make_handle("MaEnvelope", {2, 0.1});
    ASSERT_TRUE(h);
    EXPECT_FALSE(step(*h, flat_bar(1)));
    EXPECT_TRUE(h->output_values().empty());
    auto upper = step(*h, flat_bar(3));
    ASSERT_TRUE(upper);
    EXPECT_DOUBLE_EQ(*upper, 2.2);
    auto check = [&](double u, double m, double l) {
        auto out = h->output_values();
        ASSERT_EQ(out.size(), 3u);
        EXPECT_STREQ(out[0].name, "upper");
        EXPECT_STREQ(out[1].name, "middle");
        EXPECT_STREQ(out[2].name, "lower");
        EXPECT_DOUBLE_EQ(out[0].value, u);
        EXPECT_EQ(out[1].value, m);
        EXPECT_DOUBLE_EQ(out[2].value, l);
    };
    check(2.2, 2, 1.8);
    // A rejected close changes nothing and the last outputs stay.
    EXPECT_FALSE(step(*h, flat_bar(kNaN)));
    check(2.2, 2, 1.8);
    EXPECT_TRUE(step(*h, flat_bar(5)));
    check(4.4, 4, 3.6);
}

// A zero or negative close has no logarithm: GeometricMa skips it as if it had not come.
TEST(MovingAverages, GeometricMaSkipsNonPositiveCloses) {
    auto with = make_handle("GeometricMa", {2});
    auto without = make_handle("GeometricMa", {2});
    expect_sequence("with", run(*with, closes({2, 0, 8, -3, 32})), {kNone, kNone, 4, kNone, 16});
    expect_sequence("without", run(*without, closes({2, 8, 32})), {kNone, 4, 16});
}

// ---------------------------------------------------------------------------------------------
// Constructor rules, in their order, through the registry.

TEST(MovingAverages, ConstructorRules) {
    const std::string max_text =
        "invalid period: period exceeds the maximum supported window length (see MAX_PERIOD)";
    const std::string zero = "period must be greater than zero";
    const std::string mult = "multiplier must be greater than zero";
    // A count parameter of 1e-300 reaches the constructor as 0 (a plain 0 fails the count rule).
    constexpr double kTiny = 1e-300;
    const struct {
        const char* name;
        std::vector<double> params;
        std::string error;  // empty: builds
    } cases[] = {
        {"Sma", {kTiny}, zero},
        {"Sma", {16777216}, ""},
        {"Sma", {16777217}, max_text},
        {"Ema", {16777217}, max_text},
        {"Wma", {kTiny}, zero},
        {"Alma", {kTiny, 2, -1}, zero},
        {"Alma", {9, 1.5, 6}, "invalid period: ALMA offset must be a finite value in [0, 1]"},
        {"Alma", {9, -0.1, 0}, "invalid period: ALMA offset must be a finite value in [0, 1]"},
        {"Alma", {9, 1, 0}, "invalid period: ALMA sigma must be a finite positive value"},
        {"Alma", {9, 0, 6}, ""},
        {"Frama", {kTiny}, zero},
        {"Frama", {16777217}, max_text},  // odd too: the length limit comes first
        {"Frama", {1}, "invalid period: FRAMA period must be at least 2"},
        {"Frama", {5}, "invalid period: FRAMA period must be even"},
        {"Frama", {2}, ""},
        {"Kama", {kTiny, 30, 2}, zero},
        {"Kama", {10, kTiny, 30}, zero},
        {"Kama", {10, 2, kTiny}, zero},
        {"Kama", {10, 30, 30}, "invalid period: KAMA fast period must be strictly less than slow"},
        {"Kama", {10, 31, 30}, "invalid period: KAMA fast period must be strictly less than slow"},
        {"Kama", {16777217, 2, 30}, max_text},  // a window that long cannot be stored
        {"GeneralizedDema", {kTiny, 2}, zero},
        {"GeneralizedDema",
         {5, 1.01},
         "invalid period: GD volume factor must be a finite value in [0.0, 1.0]"},
        {"GeneralizedDema",
         {5, -0.5},
         "invalid period: GD volume factor must be a finite value in [0.0, 1.0]"},
        {"GeneralizedDema", {5, 1}, ""},
        {"T3", {5, 1.5}, "invalid period: T3 volume factor must be a finite value in [0.0, 1.0]"},
        {"T3", {5, 0}, ""},
        {"HoltWinters", {0, 2}, "invalid period: HoltWinters alpha must be in (0.0, 1.0]"},
        {"HoltWinters", {1.5, 0.5}, "invalid period: HoltWinters alpha must be in (0.0, 1.0]"},
        {"HoltWinters", {1, 0}, "invalid period: HoltWinters beta must be in (0.0, 1.0]"},
        {"HoltWinters", {1, 1}, ""},
        {"Jma", {kTiny, 0, 9}, zero},
        {"Jma", {7, 0, 0}, "invalid period: JMA power must be in 1..=4"},
        {"Jma", {7, 0, 5}, "invalid period: JMA power must be in 1..=4"},
        {"Jma", {7, -500, 4}, ""},
        {"Jma", {16777217, 0, 9}, max_text},  // the length before the power
        {"T3", {kTiny, 1.5}, zero},           // the length before the volume factor
        {"MaEnvelope", {kTiny, 0}, mult},     // the multiplier is checked before the length
        {"MaEnvelope", {20, -0.1}, mult},
        {"MaEnvelope", {kTiny, 0.1}, zero},
        {"MaEnvelope", {16777217, 0.1}, max_text},
        {"Vidya", {kTiny, 5}, zero},
        {"Vidya", {5, kTiny}, zero},
        {"Vidya", {5, 16777217}, max_text},
        {"Vidya", {16777217, 5}, ""},  // only cmo_period is a window length
        {"Zlema", {kTiny}, zero},
        {"Hma", {16777217}, max_text},
    };
    for (const auto& c : cases) {
        auto made = create_indicator(c.name, c.params);
        if (c.error.empty()) {
            EXPECT_TRUE(made.has_value()) << c.name << ": " << (made ? "" : made.error().message);
        } else {
            ASSERT_FALSE(made.has_value()) << c.name << " should fail with " << c.error;
            EXPECT_EQ(made.error().kind, RegistryError::Kind::InvalidIndicator);
            EXPECT_EQ(made.error().message, c.error) << c.name;
        }
    }
}

// Non-finite reals never come through the registry, but the typed constructors refuse them too.
TEST(MovingAverages, TypedConstructorsRefuseNonFiniteReals) {
    EXPECT_EQ(Jma::make(7, kNaN, 1).error().message(), "invalid period: JMA phase must be a finite value");
    EXPECT_EQ(Alma::make(9, kNaN, 6).error().message(),
              "invalid period: ALMA offset must be a finite value in [0, 1]");
    EXPECT_EQ(Alma::make(9, 0.5, kInf).error().message(),
              "invalid period: ALMA sigma must be a finite positive value");
    EXPECT_EQ(Ema::make(0).error().kind, IndicatorError::Kind::PeriodZero);
    EXPECT_EQ(Wma::make(16777217).error().kind, IndicatorError::Kind::InvalidPeriod);
}

}  // namespace
}  // namespace tolvane
