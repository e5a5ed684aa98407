// DeMark indicators: every member's constructor rules, and hand-computed values on short series for
// the rules particular to each (setup runs that complete, break and hold; countdowns that start, keep
// going and flip; the stricter combo bar; lines and risk levels; the wave count; the oscillators'
// guards; the bar qualifiers). What every member must satisfy is checked by the property suite.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "handle_support.hpp"
#include "indicators/demark/td_lines.hpp"
#include "indicators/demark/td_risk_level.hpp"
#include "indicators/demark/td_sequential.hpp"
#include "registry.hpp"

namespace tolvane {
namespace {

using test::bar;
using test::closes;
using test::CtorCase;
using test::kMaxPeriodText;
using test::kNone;
using test::kPeriodZeroText;
using test::make_handle;
using test::SequenceCase;
using test::step;

constexpr double kTiny = 1e-300;  // a count the registry reads as 0, reaching the constructor's zero rule
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr const char* kStText = "invalid period: TD moving average ST1 period must be strictly less than ST2";

// A bar around a close: open and close at `c`, high and low `spread` away.
Bar around(double c, double spread = 0.5) {
    return bar(c, c + spread, c - spread, c);
}

// A bar of the given high, low and close, opening at its close.
Bar hlc(double high, double low, double close) {
    return bar(close, high, low, close);
}

// ---------------------------------------------------------------------------------------------
// Constructor rules

TEST(DemarkConstructors, RulesAndTheirTexts) {
    const CtorCase cases[] = {
        {"TdSetup", {4, 9}, nullptr},
        {"TdSetup", {kTiny, 9}, kPeriodZeroText},
        {"TdSetup", {4, kTiny}, kPeriodZeroText},
        // The counters' lookbacks and lengths have no upper bound: their rings grow as they fill.
        {"TdSetup", {16777217, 16777217}, nullptr},
        {"TdSequential", {4, 9, 2, 13}, nullptr},
        {"TdSequential", {kTiny, 9, 2, 13}, kPeriodZeroText},
        {"TdSequential", {4, kTiny, 2, 13}, kPeriodZeroText},
        {"TdSequential", {4, 9, kTiny, 13}, kPeriodZeroText},
        {"TdSequential", {4, 9, 2, kTiny}, kPeriodZeroText},
        {"TdSequential", {4, 9, 16777217, 13}, nullptr},
        {"TdCountdown", {4, 9, 2, 13}, nullptr},
        {"TdCountdown", {4, 9, kTiny, 13}, kPeriodZeroText},
        {"TdCombo", {4, 9, 2, 13}, nullptr},
        {"TdCombo", {4, 9, 2, kTiny}, kPeriodZeroText},
        {"TdLines", {4, 9}, nullptr},
        {"TdLines", {4, kTiny}, kPeriodZeroText},
        {"TdRiskLevel", {kTiny, 9}, kPeriodZeroText},
        {"TdRiskLevel", {16777217, 9}, nullptr},
        {"TdDWave", {kTiny}, kPeriodZeroText},
        {"TdDWave", {16777216}, nullptr},  // its ring grows as it fills
        {"TdDWave", {16777217}, kMaxPeriodText},
        {"TdDeMarker", {kTiny}, kPeriodZeroText},
        {"TdDeMarker", {16777217}, kMaxPeriodText},
        {"TdPressure", {kTiny}, kPeriodZeroText},
        {"TdPressure", {16777217}, kMaxPeriodText},
        {"TdRei", {kTiny}, kPeriodZeroText},
        {"TdRei", {16777217}, kMaxPeriodText},
        // Zero first, then st1 < st2, then st1 and st2 against MAX_PERIOD.
        {"TdMovingAverage", {5, 13}, nullptr},
        {"TdMovingAverage", {kTiny, 5}, kPeriodZeroText},
        {"TdMovingAverage", {5, kTiny}, kPeriodZeroText},
        {"TdMovingAverage", {5, 5}, kStText},
        {"TdMovingAverage", {6, 5}, kStText},
        {"TdMovingAverage", {16777218, 16777217}, kStText},
        {"TdMovingAverage", {16777217, 16777218}, kMaxPeriodText},
        {"TdMovingAverage", {3, 16777217}, kMaxPeriodText},
        {"TdRangeProjection", {}, nullptr},
        {"TdTrap", {}, nullptr},
    };
    test::expect_constructor_cases(cases);
}

// Lookbacks the registry saturates at 2^64 - 1 build, wait for ever and report a warm-up that does
// not wrap round.
TEST(DemarkConstructors, HugeLookbacksWaitWithoutWrappingTheirWarmup) {
    constexpr double kHuge = 1.8446744073709552e19;
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    for (const char* name : {"TdSetup", "TdLines", "TdRiskLevel"}) {
        auto h = make_handle(name, {kHuge, 9});
        ASSERT_TRUE(h) << name;
        EXPECT_EQ(h->warmup_period(), kMax) << name;
        for (int i = 0; i < 20; ++i) EXPECT_FALSE(step(*h, around(100.0 - i))) << name;
    }
    for (const char* name : {"TdSequential", "TdCountdown", "TdCombo"}) {
        auto h = make_handle(name, {4, 9, kHuge, 13});
        ASSERT_TRUE(h) << name;
        EXPECT_EQ(h->warmup_period(), kMax) << name;
        for (int i = 0; i < 20; ++i) EXPECT_FALSE(step(*h, around(100.0 - i))) << name;
    }
}

// ---------------------------------------------------------------------------------------------
// Setup runs

TEST(TdSetup, CountsHoldAtTheLengthBreakOnAnEqualCloseAndFlipOnTheOpposite) {
    const SequenceCase cases[] = {
        // Fifteen falling closes: nothing for four bars, then 1 to 9, and 9 while the run goes on.
        {"TdSetup",
         {4, 9},
         closes({115, 114, 113, 112, 111, 110, 109, 108, 107, 106, 105, 104, 103, 102, 101}),
         {kNone, kNone, kNone, kNone, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 9}},
        // 12 equals the close four back: 0, and the next buy bar starts again at 1; then a sell bar.
        {"TdSetup",
         {4, 9},
         closes({10, 11, 12, 13, 9, 8, 12, 1, 100}),
         {kNone, kNone, kNone, kNone, 1, 2, 0, 1, -1}},
        // A sell run counts down from -1.
        {"TdSetup", {1, 2}, closes({5, 6, 7, 8, 8}), {kNone, -1, -2, -2, 0}},
    };
    test::expect_sequences(cases);
}

// ---------------------------------------------------------------------------------------------
// Countdowns

using Outputs = std::array<double, 3>;  // setup, countdown, direction

void expect_outputs(TdSequential& td, const std::vector<Bar>& bars,
                    const std::vector<std::optional<Outputs>>& want) {
    ASSERT_EQ(bars.size(), want.size());
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const auto got = td.update(bars[i]);
        ASSERT_EQ(got.has_value(), want[i].has_value()) << "bar " << i + 1;
        if (got) {
            EXPECT_EQ(*got, *want[i]) << "bar " << i + 1;
        }
    }
}

// A falling run of nine: the bar completing the setup is countdown bar 1, a close equal to the low
// two bars back counts, and a sell bar that breaks the setup leaves the countdown as it was.
TEST(TdSequential, CompletingBarCountsTheLowIsInclusiveAndABrokenSetupKeepsTheCountdown) {
    auto td = TdSequential::make(4, 9, 2, 13);
    ASSERT_TRUE(td);
    std::vector<Bar> bars;
    for (double c = 100; c >= 87; --c) bars.push_back(around(c));  // bars 1 to 14
    bars.push_back(hlc(88, 87.5, 87.5));                           // close = low of bar 13
    bars.push_back(around(95));                                    // above the close of bar 12
    std::vector<std::optional<Outputs>> want(4, std::nullopt);
    for (double k = 1; k <= 8; ++k) want.push_back(Outputs{k, 0, 0});
    want.push_back(Outputs{9, 1, 1});   // bar 13: 88 <= low of bar 11 (89.5)
    want.push_back(Outputs{9, 2, 1});   // bar 14
    want.push_back(Outputs{9, 3, 1});   // bar 15: equal counts
    want.push_back(Outputs{-1, 3, 1});  // bar 16: a sell bar; the countdown stays
    expect_outputs(*td, bars, want);
}

// With one-bar lookbacks and setups of two: a second completed buy setup during the buy countdown
// does not restart it; a completed sell setup clears it and turns the direction to sell, where the
// countdown is negative.
TEST(TdSequential, SameSideSetupKeepsTheCountAndAnOppositeOneFlipsIt) {
    const std::vector<Bar> bars = {hlc(11, 9, 10),   hlc(10, 8, 9),   hlc(9, 7, 8),   hlc(9.5, 7.5, 8.5),
                                   hlc(9, 7, 8),     hlc(7, 5, 6),    hlc(8, 6, 7),   hlc(8.5, 6.5, 7.5),
                                   hlc(9.5, 8.5, 9), hlc(10, 9, 9.5), hlc(11, 10, 10)};
    const std::vector<std::optional<Outputs>> want = {
        std::nullopt,        Outputs{1, 0, 0},
        Outputs{2, 1, 1},     // setup complete; 8 <= previous low 8 counts
        Outputs{-1, 1, 1},    // a sell bar: the countdown goes on
        Outputs{1, 1, 1},     // 8 > previous low 7.5: no count
        Outputs{2, 2, 1},     // a second buy setup: no restart, and 6 <= 7 counts
        Outputs{-1, 2, 1},    //
        Outputs{-2, 0, -1},   // the sell setup completes: cleared, 7.5 < previous high 8 does not count
        Outputs{-2, -1, -1},  // 9 >= previous high 8.5
        Outputs{-2, -2, -1},  // 9.5 >= 9.5
        Outputs{-2, -3, -1},
    };
    auto td = TdSequential::make(1, 2, 1, 5);
    ASSERT_TRUE(td);
    expect_outputs(*td, bars, want);
}

// A countdown finishes and stays at its length until an opposite setup completes.
TEST(TdSequential, FinishedCountdownHoldsItsLength) {
    auto td = TdSequential::make(1, 1, 1, 2);
    ASSERT_TRUE(td);
    std::vector<Bar> bars;
    for (double c = 20; c >= 14; --c) bars.push_back(around(c));
    std::optional<Outputs> last;
    for (const Bar& b : bars) last = td->update(b);
    EXPECT_EQ(*last, (Outputs{1, 2, 1}));
    // A sell setup of one completes: the countdown restarts at 0 (14.25 is below the previous high).
    const Outputs flipped = *td->update(around(14.25));
    EXPECT_EQ(flipped, (Outputs{-1, 0, -1}));
    EXPECT_FALSE(std::signbit(flipped[1])) << "a sell countdown of zero is a plain 0, not -0";
    // An equal close clears the setup to a plain 0 as well.
    EXPECT_FALSE(std::signbit((*td->update(around(14.25)))[0]));
}

// TdCombo also wants a close below the previous close and a low at or below the previous low.
TEST(TdCountdownAndCombo, TheComboBarIsStricter) {
    const std::vector<Bar> bars = {hlc(11, 9, 10), hlc(10, 8, 9), hlc(9, 7, 8),      hlc(8, 6, 7),
                                   hlc(7.5, 5, 7), hlc(5, 3, 4),  hlc(4.5, 3.2, 3.5)};
    const SequenceCase cases[] = {
        {"TdCountdown", {1, 2, 2, 5}, bars, {kNone, kNone, 0, 1, 2, 3, 4}},
        // Bar 5 closes at the previous close, bar 7's low is above the previous low: neither counts.
        {"TdCombo", {1, 2, 2, 5}, bars, {kNone, kNone, 0, 1, 1, 2, 2}},
        // The mirror, counting down from -1: bar 5 closes at the previous close, bar 7's high is
        // below the previous high.
        {"TdCombo",
         {1, 2, 2, 5},
         {hlc(10, 8, 9), hlc(11, 9, 10), hlc(12, 10, 11), hlc(13, 11, 12), hlc(13, 12, 12), hlc(16, 14, 15),
          hlc(15.8, 15, 15.5)},
         {kNone, kNone, 0, -1, -1, -2, -2}},
    };
    test::expect_sequences(cases);
}

// ---------------------------------------------------------------------------------------------
// Lines and risk levels

std::vector<std::array<double, 2>> outputs_of(auto& indicator, const std::vector<Bar>& bars) {
    std::vector<std::array<double, 2>> out;
    for (const Bar& b : bars) {
        const auto got = indicator.update(b);
        out.push_back(got ? *got : std::array<double, 2>{-1.0, -1.0});  // -1: no value
    }
    return out;
}

void expect_pairs(const std::vector<std::array<double, 2>>& got,
                  const std::vector<std::array<double, 2>>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        for (std::size_t k = 0; k < 2; ++k) {
            if (std::isnan(want[i][k])) {
                EXPECT_TRUE(std::isnan(got[i][k])) << "bar " << i + 1 << " field " << k;
            } else {
                EXPECT_EQ(got[i][k], want[i][k]) << "bar " << i + 1 << " field " << k;
            }
        }
    }
}

constexpr std::array<double, 2> kNoPair{-1.0, -1.0};

TEST(TdLines, CompletedRunsSetTheirExtremeAndLinesPersist) {
    auto lines = TdLines::make(1, 2);
    ASSERT_TRUE(lines);
    const std::vector<Bar> bars = {hlc(11, 9, 10), hlc(12, 8, 9),  hlc(10, 7, 8),
                                   hlc(13, 6, 7),  hlc(10, 5, 9),  hlc(11, 6, 10),
                                   hlc(12, 4, 10), hlc(12, 8, 11), hlc(13, 9, 12)};
    expect_pairs(outputs_of(*lines, bars), {
                                               kNoPair,
                                               kNoPair,     // a buy run starts with its high 12
                                               {12, kNaN},  // complete: the run's highest high
                                               {13, kNaN},  // still complete, a higher high
                                               {13, kNaN},  // a sell run starts with its low 5
                                               {13, 5},     // complete: the run's lowest low
                                               {13, 5},     // an equal close: both runs end
                                               {13, 5},     // a new sell run starts at 8, not 4
                                               {13, 8},
                                           });
    // Only a support: the value is the NaN resistance.
    auto h = make_handle("TdLines", {1, 1});
    ASSERT_TRUE(h);
    EXPECT_FALSE(step(*h, hlc(11, 9, 10)));
    const auto v = step(*h, hlc(12, 9.5, 11));
    ASSERT_TRUE(v);
    EXPECT_TRUE(std::isnan(*v));
    EXPECT_EQ(test::values_of(*h)[1], 9.5);
}

TEST(TdRiskLevel, TheExtremeBarsTrueRangeSetsTheLevel) {
    auto risk = TdRiskLevel::make(1, 2);
    ASSERT_TRUE(risk);
    const std::vector<Bar> bars = {hlc(11, 9, 10), hlc(10, 7, 9),   hlc(9.5, 7, 8),
                                   hlc(8, 5, 7),   hlc(14, 11, 12), hlc(14, 12, 13)};
    expect_pairs(outputs_of(*risk, bars), {
                                              kNoPair,
                                              kNoPair,    // buy run: low 7, true range 3
                                              {4, kNaN},  // an equal low keeps the first: 7 - 3
                                              {2, kNaN},  // low 5, true range 3
                                              {2, kNaN},  // sell run: high 14, true range 14 - 7
                                              {2, 21},    // an equal high keeps the first: 14 + 7
                                          });
}

// ---------------------------------------------------------------------------------------------
// The wave count

TEST(TdDWave, SwingsNumberWavesAndWrapAfterEight) {
    // Alternating bars: with period 1 every middle bar is a swing, high and low in turn.
    std::vector<Bar> zigzag;
    for (int i = 0; i < 12; ++i) zigzag.push_back(i % 2 ? hlc(12, 10, 11) : hlc(11, 9, 10));
    const SequenceCase cases[] = {
        {"TdDWave", {1}, zigzag, {kNone, kNone, 1, 2, 3, 4, 5, 6, 7, 8, 1, 2}},
        // The third of five bars has the highest high: wave 1. A later, higher swing high without a
        // swing low in between only moves the pivot.
        {"TdDWave",
         {2},
         {hlc(10, 5, 7), hlc(11, 6, 8), hlc(15, 7, 9), hlc(12, 6, 8), hlc(11, 6.5, 8), hlc(13, 6, 8),
          hlc(20, 8, 10), hlc(14, 7, 9), hlc(12, 6.5, 8)},
         {kNone, kNone, kNone, kNone, 1, 1, 1, 1, 1}},
        // A middle bar that is both the highest and the lowest is no swing.
        {"TdDWave",
         {1},
         {hlc(11, 9, 10), hlc(13, 7, 10), hlc(11, 9, 10), hlc(12, 10, 11)},
         {kNone, kNone, kNone, kNone}},
    };
    test::expect_sequences(cases);
}

// ---------------------------------------------------------------------------------------------
// Oscillators and averages

TEST(DemarkOscillators, HandComputedValuesAndGuards) {
    std::vector<Bar> flat;
    for (int i = 0; i < 6; ++i) flat.push_back(hlc(12, 8, 10 + (i % 2)));
    const SequenceCase cases[] = {
        // DeMax, DeMin: (1, 0), (0, 1), (2, 0): means (0.5, 0.5), then (1, 0.5).
        {"TdDeMarker",
         {2},
         {hlc(10, 8, 9), hlc(11, 8, 9), hlc(11, 7, 9), hlc(13, 7, 9)},
         {kNone, kNone, 0.5, 2.0 / 3.0}},
        // Constant highs and lows: no extension either way, 0.5.
        {"TdDeMarker", {3}, flat, {kNone, kNone, kNone, 0.5, 0.5, 0.5}},
        // p = 1/4 * 100 = 25 and 0 (no range): 12.5 * 100 / 75; then a zero mean volume gives 0.
        {"TdPressure",
         {2},
         {bar(10, 12, 8, 11, 100), bar(10, 10, 10, 10, 50), bar(10, 11, 9, 9, 0), bar(9, 9, 9, 9, 0)},
         {kNone, 12.5 * 100 / 75, 0, 0}},
        // Bar 7 does not qualify (its low is above both highs five and six back): 0 / 4. Bar 8
        // qualifies: m = (13 - 15) + (9 - 13) = -6 over u = 6.
        {"TdRei",
         {1},
         {hlc(10, 8, 8), hlc(11, 9, 9), hlc(12, 10, 10), hlc(13, 11, 11), hlc(14, 12, 12), hlc(15, 13, 13),
          hlc(16, 14, 14), hlc(13, 9, 9)},
         {kNone, kNone, kNone, kNone, kNone, kNone, 0, -100}},
        {"TdRei",
         {2},
         {hlc(10, 8, 8), hlc(11, 9, 9), hlc(12, 10, 10), hlc(13, 11, 11), hlc(14, 12, 12), hlc(15, 13, 13),
          hlc(16, 14, 14), hlc(13, 9, 9)},
         {kNone, kNone, kNone, kNone, kNone, kNone, kNone, -60}},
        // Midpoints 10, 12, 14, 16: st1 (2) 13 then 15.
        {"TdMovingAverage",
         {2, 3},
         {hlc(11, 9, 10), hlc(13, 11, 12), hlc(15, 13, 14), hlc(17, 15, 16)},
         {kNone, kNone, 13, 15}},
    };
    test::expect_sequences(cases);
    auto ma = make_handle("TdMovingAverage", {2, 3});
    for (const Bar& b : {hlc(11, 9, 10), hlc(13, 11, 12), hlc(15, 13, 14), hlc(17, 15, 16)}) step(*ma, b);
    EXPECT_EQ(test::values_of(*ma), (std::vector<double>{15, 14}));
}

// A window whose guarded quantity is all zero takes the guard, although its running sum, after the
// evictions, holds a rounding residue (5.7e-14 of volume, 1.4e-14 of DeMax, -1.1e-13 of u here): the
// residues' ratio would answer 25, 1 and an arbitrary value instead.
TEST(DemarkOscillators, AWindowOfZerosTakesTheGuardDespiteTheRunningSumsResidue) {
    struct Case {
        const char* name;
        double period;
        std::vector<Bar> bars;
        std::size_t zeros_from;  // the first bar whose window holds only zeros
        double guard;
    };
    std::vector<Bar> volumes;
    for (double v : {237.96, 544.23, 369.96}) volumes.push_back(bar(10, 11, 9, 10.5, v));
    for (int i = 0; i < 6; ++i) volumes.push_back(bar(10, 10, 10, 10, 0));
    std::vector<Bar> highs;
    for (double h : {100.0, 100.7, 108.2, 119.60000000000001, 188.8, 248.70000000000002, 248.70000000000002,
                     248.70000000000002, 248.70000000000002})
        highs.push_back(hlc(h, 50, 60));
    const double hs[] = {100,    100,    100,    100,    100,    100,    511.98, 587.13, 563.08, 178.96,
                         961.66, 801.95, 537.67, 537.67, 537.67, 537.67, 537.67, 537.67, 537.67};
    const double ls[] = {90,    90,     90,     90,     90,     90,     470.34, 540.45, 535.16, 176.95,
                         951.5, 742.54, 456.99, 456.99, 456.99, 456.99, 456.99, 456.99, 456.99};
    std::vector<Bar> moves;
    for (std::size_t i = 0; i < std::size(hs); ++i) moves.push_back(hlc(hs[i], ls[i], ls[i]));
    const Case cases[] = {
        {"TdPressure", 5, volumes, 7, 0.0},
        {"TdDeMarker", 3, highs, 8, 0.5},
        {"TdRei", 3, moves, 16, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto h = make_handle(c.name, {c.period});
        ASSERT_TRUE(h);
        const auto got = test::run(*h, c.bars);
        for (std::size_t i = c.zeros_from; i < got.size(); ++i) EXPECT_EQ(got[i], c.guard) << "bar " << i + 1;
    }
}

TEST(TdRangeProjection, EachBodyColourWeighsItsOwnPrice) {
    struct Case {
        Bar b;
        double high;
        double low;
    };
    const Case cases[] = {
        {bar(10, 12, 9, 11), 13, 10},     // white: X = 24 + 9 + 11 = 44
        {bar(11, 12, 9, 10), 11, 8},      // black: X = 12 + 18 + 10 = 40
        {bar(10, 12, 9, 10), 11.5, 8.5},  // open = close: X = 12 + 9 + 20 = 41
    };
    for (const Case& c : cases) {
        auto h = make_handle("TdRangeProjection", {});
        ASSERT_TRUE(h);
        EXPECT_EQ(step(*h, c.b), c.high);
        EXPECT_EQ(test::values_of(*h), (std::vector<double>{c.high, c.low}));
    }
}

// ---------------------------------------------------------------------------------------------
// Bar qualifiers: the flag on the last bar of each case (and nothing before the warm-up).

TEST(DemarkQualifiers, BullishBearishAndNeither) {
    struct Case {
        const char* name;
        std::vector<Bar> bars;
        double want;
    };
    const Bar b1 = bar(10, 12, 9, 11);
    const Case cases[] = {
        {"TdCamouflage", {b1, bar(10, 11, 8.5, 10.5)}, 1},
        {"TdCamouflage", {b1, bar(12, 12.5, 11, 11.5)}, -1},
        {"TdCamouflage", {b1, bar(10, 11.5, 9.5, 10.5)}, 0},  // the low does not undercut
        {"TdClop", {b1, bar(9.5, 12, 9, 11.5)}, 1},
        {"TdClop", {b1, bar(11.5, 12, 9, 9.5)}, -1},
        {"TdClop", {b1, bar(10.5, 12, 9, 11.5)}, 0},  // opens inside the previous body
        {"TdClopwin", {bar(10, 13, 9, 12), bar(10.5, 12, 10, 11.5)}, 1},
        {"TdClopwin", {bar(10, 13, 9, 12), bar(11.5, 12, 10, 10.5)}, -1},
        {"TdClopwin", {bar(10, 13, 9, 12), bar(10, 12, 10, 12)}, 1},  // bounds included
        {"TdClopwin", {bar(10, 13, 9, 12), bar(11, 12, 10, 11)}, 1},  // close = open
        {"TdClopwin", {bar(10, 13, 9, 12), bar(9.5, 12, 9, 11)}, 0},
        {"TdDifferential", {bar(11, 12, 9, 10), bar(9.5, 10, 7, 9.5)}, 1},
        {"TdDifferential", {b1, bar(11, 13, 11, 11.5)}, -1},
        {"TdDifferential", {b1, bar(10, 11, 9, 10.5)}, 0},
        {"TdOpen", {b1, bar(8.5, 10, 8, 9.5)}, 1},
        {"TdOpen", {b1, bar(12.5, 13, 11, 11.5)}, -1},
        {"TdOpen", {b1, bar(8.5, 8.8, 8, 8.6)}, 0},          // never trades back up to the previous low
        {"TdPropulsion", {b1, bar(11, 13, 10.5, 12.5)}, 1},  // opens at the previous close
        {"TdPropulsion", {b1, bar(10.5, 11, 8, 8.5)}, -1},
        {"TdPropulsion", {b1, bar(11, 12, 10, 11.5)}, 0},
        {"TdTrap", {bar(10, 12, 8, 11), bar(10, 11, 9, 10.5), bar(11, 12, 10.5, 11.5)}, 1},
        {"TdTrap", {bar(10, 12, 8, 11), bar(10, 11, 9, 10.5), bar(9, 9.5, 8, 8.5)}, -1},
        {"TdTrap", {bar(10, 12, 8, 11), bar(10, 11, 9, 10.5), bar(10, 11, 9, 10)}, 0},
        {"TdTrap", {bar(10, 12, 8, 11), bar(10, 12, 9, 10.5), bar(11, 13, 10.5, 12.5)}, 0},  // not inside
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " -> " + std::to_string(c.want));
        auto h = make_handle(c.name, {});
        ASSERT_TRUE(h);
        for (std::size_t i = 0; i + 1 < c.bars.size(); ++i) EXPECT_FALSE(step(*h, c.bars[i]));
        EXPECT_EQ(step(*h, c.bars.back()), c.want);
    }
}

}  // namespace
}  // namespace tolvane
