// Funding and open-interest indicators: constructor rules, hand-computed values on short series of
// readings, the zero-denominator rules, the readings the environment's tick carries, the refusal of
// non-finite readings by the members that keep running sums, and a plainly written second computation
// of the members that read what a bar never carries (other prices, positioning, taker flow,
// liquidations). What every member must satisfy is checked by the property suite.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "handle_support.hpp"
#include "inputs.hpp"
#include "properties/steps.hpp"
#include "registry.hpp"

namespace tolvane {
namespace {

using test::kNone;
using test::make_handle;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kTiny = 1e-300;  // a count the registry reads as 0

/// One step: a reading, or none (the bar carried neither funding nor open interest).
using Reading = std::optional<DerivativesTick>;

/// One update with `reading` as the step's derivatives part (and a flat bar, which these members do
/// not read).
std::optional<double> step(IndicatorHandle& h, const Reading& reading) {
    const Bar bar = test::flat_bar(100.0);
    FeedContext ctx;
    ctx.candle = &bar;
    ctx.derivatives = reading ? &*reading : nullptr;
    return h.update(ctx);
}

std::vector<std::optional<double>> run(IndicatorHandle& h, const std::vector<Reading>& readings) {
    std::vector<std::optional<double>> out;
    for (const Reading& r : readings) out.push_back(step(h, r));
    return out;
}

/// Readings of one field each, the others 0.
Reading funding(double rate) {
    return DerivativesTick{.funding_rate = rate};
}
Reading oi(double open_interest) {
    return DerivativesTick{.open_interest = open_interest};
}
Reading oi_price(double open_interest, double mark) {
    return DerivativesTick{.mark_price = mark, .open_interest = open_interest};
}
Reading prices(double mark, double index, double futures) {
    return DerivativesTick{.mark_price = mark, .index_price = index, .futures_price = futures};
}
Reading positioning(double open_interest, double long_side, double short_side) {
    return DerivativesTick{.open_interest = open_interest, .long_side = long_side, .short_side = short_side};
}
Reading taker(double open_interest, double buy, double sell) {
    return DerivativesTick{
        .open_interest = open_interest, .taker_buy_volume = buy, .taker_sell_volume = sell};
}
Reading liquidations(double long_liq, double short_liq) {
    return DerivativesTick{.long_liquidations = long_liq, .short_liquidations = short_liq};
}

/// The tick the environment makes of a bar with funding `f`, open interest `o` and close `c`.
DerivativesTick environment_tick(double f, double o, double c) {
    return DerivativesTick{
        .funding_rate = f, .mark_price = c, .index_price = c, .futures_price = c, .open_interest = o};
}

/// NaN-aware bit equality, for values that must come out exactly as a second computation gives them.
bool same_bits(double a, double b) {
    return (std::isnan(a) && std::isnan(b)) ||
           std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// ---------------------------------------------------------------------------------------------
// Constructor rules

const char* const kZero = test::kPeriodZeroText;
const char* const kMax = test::kMaxPeriodText;
const char* const kIntervals = "invalid parameter: intervals_per_year must be finite and positive";

const test::ConstructorCase kCtorCases[] = {
    {"FundingImpliedApr", {0}, kIntervals},
    {"FundingImpliedApr", {-0.0}, kIntervals},
    {"FundingImpliedApr", {-1095}, kIntervals},
    {"FundingImpliedApr", {kTiny}, nullptr},
    {"FundingImpliedApr", {1095}, nullptr},
    {"FundingImpliedApr", {kInf}, "parameter #0 must be finite"},  // refused before the constructor
    {"FundingImpliedApr", {}, "missing parameter #0"},
    {"FundingRateMean", {kTiny}, kZero},
    {"FundingRateMean", {16777217}, kMax},
    {"FundingRateMean", {16777216}, nullptr},
    {"FundingRateZScore", {kTiny}, kZero},
    {"FundingRateZScore", {16777217}, kMax},
    {"FundingRateZScore", {1}, nullptr},
    {"OpenInterestMomentum", {kTiny}, kZero},
    {"OpenInterestMomentum", {16777217}, kMax},
    {"OpenInterestMomentum", {16777216}, nullptr},  // a window of 16777217 readings
    {"OIPriceDivergence", {kTiny}, kZero},
    {"OIPriceDivergence", {16777217}, kMax},
    {"OIPriceDivergence", {1}, nullptr},
    {"FundingRate", {}, nullptr},
    {"LiquidationFeatures", {7}, nullptr},  // parameters beyond a row's list are ignored
};

TEST(DerivativesConstructors, CheckTheirRulesInOrderWithTheirTexts) {
    test::expect_constructor_cases(kCtorCases);
}

TEST(DerivativesConstructors, WarmupsOfExtremePeriods) {
    EXPECT_EQ(make_handle("OpenInterestMomentum", {16777216})->warmup_period(), 16777217u);
    EXPECT_EQ(make_handle("OIPriceDivergence", {1})->warmup_period(), 2u);
    EXPECT_EQ(make_handle("FundingRateZScore", {1})->warmup_period(), 1u);
    EXPECT_EQ(make_handle("FundingRateMean", {16777216})->warmup_period(), 16777216u);
}

// ---------------------------------------------------------------------------------------------
// Hand-computed values

struct ReadingCase {
    const char* name;
    std::vector<double> params;
    std::vector<Reading> readings;
    std::vector<double> want;  // kNone: no value
};

const std::vector<ReadingCase> kValueCases = {
    {"FundingRate", {}, {funding(0.0003), funding(-0.0001), std::nullopt}, {0.0003, -0.0001, kNone}},
    {"FundingImpliedApr", {1095}, {funding(0.0001)}, {1095 * 0.0001}},
    {"FundingImpliedApr", {3}, {funding(-0.5)}, {-1.5}},
    {"FundingBasis", {}, {prices(101, 100, 50)}, {0.01}},
    {"PerpetualPremiumIndex", {}, {prices(99, 100, 50)}, {-0.01}},
    {"TermStructureBasis", {}, {prices(50, 100, 102)}, {0.02}},
    {"CalendarSpread", {}, {prices(101, 100, 102)}, {1.0 / 101.0}},
    {"LongShortRatio",
     {},
     {positioning(0, 0.6, 0.4), positioning(0, 0.6, 0), positioning(0, 1, -2)},
     {1.5, 0, -0.5}},
    {"TakerBuySellRatio", {}, {taker(0, 300, 200), taker(0, 300, 0), taker(0, 0, 0)}, {1.5, 0, 0}},
    // The volume or positioning sum must be above 0: zero and negative sums give 0.
    {"OiToVolumeRatio", {}, {taker(1000, 300, 200), taker(1000, 0, 0), taker(1000, 100, -300)}, {2, 0, 0}},
    {"EstimatedLeverageRatio",
     {},
     {positioning(1000, 300, 200), positioning(1000, 0, 0), positioning(1000, 0.5, -0.5)},
     {2, 0, 0}},
    {"LiquidationFeatures", {}, {liquidations(30, 10), liquidations(0, 0)}, {30, 0}},
    // The first reading only stores; a step without a reading is skipped, so "previous" is 110.
    {"OpenInterestDelta", {}, {oi(100), oi(110), std::nullopt, oi(105)}, {kNone, 10, kNone, -5}},
    {"OpenInterestMomentum", {2}, {oi(100), oi(110), oi(121), oi(99)}, {kNone, kNone, 21, -10}},
    // An oldest reading of 0 gives 0; the next window starts from 50.
    {"OpenInterestMomentum", {2}, {oi(0), oi(50), oi(60), oi(70)}, {kNone, kNone, 0, 40}},
    {"OIPriceDivergence", {1}, {oi_price(100, 10), oi_price(110, 10.5)}, {kNone, 0.10 - 0.05}},
    // No open interest to grow from: the open-interest change counts as 0.
    {"OIPriceDivergence", {1}, {oi_price(0, 10), oi_price(50, 11)}, {kNone, -0.1}},
    {"OIPriceDivergence",
     {2},
     {oi_price(100, 10), std::nullopt, oi_price(90, 12), oi_price(120, 8)},
     {kNone, kNone, kNone, 0.2 + 0.2}},
    // The mark price stands in while no open interest has been seen.
    {"OIWeighted", {}, {oi_price(0, 10), oi_price(2, 12), oi_price(2, 14)}, {10, 12, (24.0 + 28.0) / 4.0}},
    {"OIWeighted", {}, {oi_price(0, 10), oi_price(0, 11)}, {10, 11}},
    {"FundingRateMean",
     {3},
     {funding(1), funding(2), std::nullopt, funding(3), funding(4)},
     {kNone, kNone, kNone, 2, 3}},
    {"FundingRateMean", {1}, {funding(-0.0002), funding(0.0005)}, {-0.0002, 0.0005}},
    // Mean 2, population variance 2/3; the next window (2, 3, 4) has the same spread about 3.
    {"FundingRateZScore",
     {3},
     {funding(1), funding(2), funding(3), funding(4), funding(1)},
     {kNone, kNone, 1 / std::sqrt(2.0 / 3.0), 1 / std::sqrt(2.0 / 3.0),
      (1 - 8.0 / 3.0) / std::sqrt(14.0 / 9.0)}},
    // A window of one value has no spread.
    {"FundingRateZScore", {1}, {funding(0.0001), funding(-0.0003)}, {0, 0}},
};

TEST(DerivativesValues, MatchHandComputedValues) {
    for (const ReadingCase& c : kValueCases) {
        auto h = make_handle(c.name, c.params);
        ASSERT_TRUE(h);
        test::expect_sequence(test::label(c.name, c.params), run(*h, c.readings), c.want);
    }
}

TEST(DerivativesValues, LiquidationFeaturesAnswerEveryFieldAndKeepThemWithoutAReading) {
    struct Case {
        Reading reading;
        std::vector<double> want;  // long, short, net, total, imbalance
    };
    const Case cases[] = {
        {liquidations(30, 10), {30, 10, 20, 40, 0.5}},
        {liquidations(0, 5), {0, 5, -5, 5, -1}},
        {liquidations(0, 0), {0, 0, 0, 0, 0}},  // no liquidations: the imbalance is 0, not NaN
        {std::nullopt, {0, 0, 0, 0, 0}},        // no reading: the last outputs stay
    };
    auto h = make_handle("LiquidationFeatures", {});
    ASSERT_TRUE(h);
    for (const Case& c : cases) {
        const auto got = step(*h, c.reading);
        EXPECT_EQ(got.has_value(), c.reading.has_value());
        EXPECT_EQ(test::values_of(*h), c.want);
    }
}

// The basis members and the divergence's price change divide by a price without a guard: a zero
// price gives an infinity or NaN, which the environment's observation layer turns into 0.
TEST(DerivativesValues, UnguardedPriceDenominatorsGiveInfinityOrNaN) {
    struct Case {
        const char* name;
        std::vector<double> params;
        std::vector<Reading> readings;
        double want;
    };
    const Case cases[] = {
        {"FundingBasis", {}, {prices(1, 0, 1)}, kInf},
        {"PerpetualPremiumIndex", {}, {prices(0, 0, 1)}, kNaN},
        {"TermStructureBasis", {}, {prices(1, 0, -1)}, -kInf},
        {"CalendarSpread", {}, {prices(0, 1, 2)}, kInf},
        {"OIPriceDivergence", {1}, {oi_price(100, 0), oi_price(110, 5)}, -kInf},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(test::label(c.name, c.params));
        auto h = make_handle(c.name, c.params);
        ASSERT_TRUE(h);
        const auto got = run(*h, c.readings).back();
        ASSERT_TRUE(got.has_value());
        EXPECT_TRUE(same_bits(*got, c.want)) << *got;
    }
}

// A window that has turned flat reads 0 at once, although the running moments still carry the residue
// of the rates that have left until the next recentring (after these rates, about 1.5e-8 for three
// steps, which the environment's rounding would show as 1e-8).
TEST(DerivativesValues, FundingRateZScoreOfAFlatWindowIsZero) {
    auto h = make_handle("FundingRateZScore", {8});
    ASSERT_TRUE(h);
    const double rates[] = {0.000112, 0.000281, 0.000136, 1.7e-05,  0.000158, 0.000264,
                            3.2e-05,  -9.3e-05, 0.000106, 0.000157, 0.000271, 0.000256};
    for (double r : rates) step(*h, funding(r));
    for (int i = 0; i < 20; ++i) {
        const auto got = step(*h, funding(0.0001));
        ASSERT_TRUE(got.has_value());
        if (i >= 7) {
            EXPECT_EQ(*got, 0.0) << "flat step " << i;
        }
    }
}

// Under the environment's tick (funding and open interest from the bar, the three prices the close,
// every other reading 0), the basis members read 0, the positioning, flow and liquidation members
// read 0 by their zero-denominator rules, and LiquidationFeatures reads 0 in all five fields.
TEST(DerivativesValues, TheEnvironmentsTickGivesZeroBasisRatiosAndLiquidations) {
    const char* const zero_members[] = {"FundingBasis",    "PerpetualPremiumIndex",  "TermStructureBasis",
                                        "CalendarSpread",  "LongShortRatio",         "TakerBuySellRatio",
                                        "OiToVolumeRatio", "EstimatedLeverageRatio", "LiquidationFeatures"};
    const DerivativesTick ticks[] = {environment_tick(0.0001, 5000, 101.25), environment_tick(0, 0, 7),
                                     environment_tick(-0.0003, 0, 1e7)};
    for (const char* name : zero_members) {
        SCOPED_TRACE(name);
        auto h = make_handle(name, {});
        ASSERT_TRUE(h);
        for (const DerivativesTick& t : ticks) {
            EXPECT_EQ(step(*h, t), 0.0);
            for (const NamedOutput& o : h->output_values()) EXPECT_EQ(o.value, 0.0) << o.name;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Non-finite readings

// The members that keep running sums refuse a reading whose summed fields are not finite (no value,
// nothing changes): OIWeighted's totals never forget, and a NaN or infinity in the window sums would
// outlast its stay in the window. Every other step must answer exactly as without the bad readings.
TEST(DerivativesNonFinite, RunningSumMembersRefuseANonFiniteReadingAndContinueAsIfItHadNotCome) {
    struct Case {
        const char* name;
        std::vector<double> params;
        std::function<Reading(double)> reading;  // from the random walk's value
        std::vector<Reading> bad;
    };
    const Case cases[] = {
        {"FundingRateMean",
         {4},
         [](double x) { return funding(x * 1e-4); },
         {funding(kNaN), funding(kInf), funding(-kInf)}},
        {"FundingRateZScore",
         {4},
         [](double x) { return funding(x * 1e-4); },
         {funding(kNaN), funding(kInf), funding(-kInf)}},
        {"OIWeighted",
         {},
         [](double x) { return oi_price(1000 + 100 * x, 100 + x); },
         {oi_price(kNaN, 100), oi_price(kInf, 100), oi_price(1000, kNaN), oi_price(1000, -kInf)}},
    };
    std::mt19937_64 rng(3);
    std::normal_distribution<double> z(0.0, 1.0);
    std::vector<double> walk(40);
    for (double& x : walk) x = z(rng);
    for (const Case& c : cases) {
        SCOPED_TRACE(test::label(c.name, c.params));
        auto clean = make_handle(c.name, c.params);
        auto mixed = make_handle(c.name, c.params);
        ASSERT_TRUE(clean && mixed);
        for (std::size_t i = 0; i < walk.size(); ++i) {
            if (i % 3 == 1) {
                const Reading& bad = c.bad[i % c.bad.size()];
                EXPECT_FALSE(step(*mixed, bad).has_value()) << "step " << i;
            }
            const auto want = step(*clean, c.reading(walk[i]));
            const auto got = step(*mixed, c.reading(walk[i]));
            ASSERT_EQ(got.has_value(), want.has_value()) << "step " << i;
            if (want) {
                EXPECT_TRUE(same_bits(*got, *want)) << "step " << i << ": " << *got << " vs " << *want;
            }
        }
    }
}

// The other members keep no running sums, so they use every reading as it arrives: a NaN or infinity
// shows in the values while it is among the readings they compare, and not after.
TEST(DerivativesNonFinite, WindowMembersUseANonFiniteReadingOnlyWhileItIsInTheirWindow) {
    struct Case {
        const char* name;
        std::vector<double> params;
        std::vector<Reading> readings;
        std::vector<std::optional<double>> want;  // nullopt: no value
    };
    const Case cases[] = {
        {"FundingRate", {}, {funding(kNaN), funding(0.0001)}, {kNaN, 0.0001}},
        {"OpenInterestDelta", {}, {oi(100), oi(kInf), oi(130), oi(140)}, {std::nullopt, kInf, -kInf, 10}},
        // An oldest reading of NaN is not above 0, so the momentum reads 0 there.
        {"OpenInterestMomentum", {1}, {oi(100), oi(kNaN), oi(120), oi(150)}, {std::nullopt, kNaN, 0, 25}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(test::label(c.name, c.params));
        auto h = make_handle(c.name, c.params);
        ASSERT_TRUE(h);
        const auto got = run(*h, c.readings);
        for (std::size_t i = 0; i < got.size(); ++i) {
            ASSERT_EQ(got[i].has_value(), c.want[i].has_value()) << "step " << i;
            if (got[i]) {
                EXPECT_TRUE(same_bits(*got[i], *c.want[i])) << "step " << i << ": " << *got[i];
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// A second computation of the members that read what a bar never carries

/// Each member's value written out from its definition, field by field.
struct PlainModel {
    const char* name;
    std::function<double(const DerivativesTick&)> value;
};

const PlainModel kPlainModels[] = {
    {"FundingBasis", [](const DerivativesTick& t) { return (t.mark_price - t.index_price) / t.index_price; }},
    {"PerpetualPremiumIndex",
     [](const DerivativesTick& t) { return (t.mark_price - t.index_price) / t.index_price; }},
    {"TermStructureBasis",
     [](const DerivativesTick& t) { return (t.futures_price - t.index_price) / t.index_price; }},
    {"CalendarSpread",
     [](const DerivativesTick& t) { return (t.futures_price - t.mark_price) / t.mark_price; }},
    {"LongShortRatio",
     [](const DerivativesTick& t) {
         if (t.short_side == 0) return 0.0;
         return t.long_side / t.short_side;
     }},
    {"TakerBuySellRatio",
     [](const DerivativesTick& t) {
         if (t.taker_sell_volume == 0) return 0.0;
         return t.taker_buy_volume / t.taker_sell_volume;
     }},
    {"OiToVolumeRatio",
     [](const DerivativesTick& t) {
         const double volume = t.taker_buy_volume + t.taker_sell_volume;
         if (volume > 0) return t.open_interest / volume;
         return 0.0;
     }},
    {"EstimatedLeverageRatio",
     [](const DerivativesTick& t) {
         const double positions = t.long_side + t.short_side;
         if (positions > 0) return t.open_interest / positions;
         return 0.0;
     }},
};

/// Full readings from the property suite's walk, with every fifth one given zero denominators or a
/// zero side, so that the guards are crossed in both directions.
std::vector<DerivativesTick> full_readings() {
    std::vector<DerivativesTick> out;
    const std::vector<test::Step> walk = test::valid_walk(200, 11);
    for (std::size_t i = 0; i < walk.size(); ++i) {
        DerivativesTick t = *walk[i].derivatives;
        switch (i % 10) {
            case 2:
                t.short_side = 0.0;
                t.taker_sell_volume = 0.0;
                break;
            case 4:
                t.long_side = 0.0;
                t.taker_buy_volume = 0.0;
                t.long_liquidations = 0.0;
                break;
            case 6:
                t.long_side = t.short_side = 0.0;
                t.taker_buy_volume = t.taker_sell_volume = 0.0;
                t.long_liquidations = t.short_liquidations = 0.0;
                break;
            case 8:
                t.short_side = -t.long_side;  // a signed reading whose sum is 0
                t.short_liquidations = 0.0;
                break;
            default:
                break;
        }
        out.push_back(t);
    }
    return out;
}

TEST(DerivativesSecondComputation, FullReadingsGiveThePlainlyComputedValuesStepByStep) {
    const std::vector<DerivativesTick> readings = full_readings();
    for (const PlainModel& m : kPlainModels) {
        SCOPED_TRACE(m.name);
        auto h = make_handle(m.name, {});
        ASSERT_TRUE(h);
        for (std::size_t i = 0; i < readings.size(); ++i) {
            const auto got = step(*h, readings[i]);
            ASSERT_TRUE(got.has_value()) << "step " << i;
            EXPECT_TRUE(same_bits(*got, m.value(readings[i]))) << "step " << i << ": " << *got;
        }
    }
    auto h = make_handle("LiquidationFeatures", {});
    ASSERT_TRUE(h);
    for (std::size_t i = 0; i < readings.size(); ++i) {
        const double l = readings[i].long_liquidations;
        const double s = readings[i].short_liquidations;
        const double imbalance = (l + s) == 0 ? 0.0 : (l - s) / (l + s);
        EXPECT_EQ(step(*h, readings[i]), l) << "step " << i;
        EXPECT_EQ(test::values_of(*h), (std::vector<double>{l, s, l - s, l + s, imbalance})) << "step " << i;
    }
}

}  // namespace
}  // namespace tolvane
