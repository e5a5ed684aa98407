// Candlestick patterns: hand-computed bars for each rule family (a sequence that completes the pattern,
// one that misses a threshold by the smallest step where the boundary matters, the bullish and the
// bearish form), the range and run counters, the Heikin-Ashi transforms, and the two constructors'
// rules with their texts. What every member must satisfy is checked by the property suite.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "blocks/numeric.hpp"
#include "handle_support.hpp"
#include "registry.hpp"

namespace tolvane {
namespace {

using test::bar;
using test::expect_constructor_cases;
using test::expect_sequences;
using test::kMaxPeriodText;
using test::kNone;
using test::kPeriodZeroText;
using test::make_handle;
using test::SequenceCase;
using test::step;
using test::values_of;

constexpr double kInf = std::numeric_limits<double>::infinity();

/// The smallest real above x.
double above(double x) {
    return std::nextafter(x, kInf);
}

/// A bar failing validation (high below low).
Bar rejected() {
    return bar(100, 90, 110, 100);
}

TEST(CandlestickConstructors, OnlyTheRunLengthAndTheSmoothingPeriodHaveRules) {
    const test::CtorCase cases[] = {
        {"NewPriceLines", {2}, nullptr},
        {"NewPriceLines", {1}, "invalid period: new price lines count must be >= 2"},
        {"NewPriceLines", {1e-300}, "invalid period: new price lines count must be >= 2"},  // count 0
        {"NewPriceLines", {}, "missing parameter #0"},
        {"SmoothedHeikinAshi", {1}, nullptr},
        {"SmoothedHeikinAshi", {1e-300}, kPeriodZeroText},
        {"SmoothedHeikinAshi", {16777216}, nullptr},
        {"SmoothedHeikinAshi", {16777217}, kMaxPeriodText},
        {"Doji", {}, nullptr},
        {"Engulfing", {3, 4}, nullptr},  // parameters beyond the row's are ignored
    };
    expect_constructor_cases(cases);
}

// A flat bar (O = H = L = C) has no range: every single-bar pattern and both range measures give 0.
TEST(CandlestickSingleBarPatterns, AFlatBarIsNoPatternAndMeasuresZero) {
    for (const char* name :
         {"Doji", "DragonflyDoji", "GravestoneDoji", "LongLeggedDoji", "RickshawMan", "Takuri", "HighWave",
          "SpinningTop", "Marubozu", "ClosingMarubozu", "OpeningMarubozu", "BeltHold", "Hammer", "HangingMan",
          "InvertedHammer", "ShootingStar", "BodySizePct", "WickRatio", "CloseVsOpen"}) {
        auto h = make_handle(name, {});
        ASSERT_TRUE(h);
        EXPECT_EQ(step(*h, bar(100, 100, 100, 100)), 0.0) << name;
    }
}

TEST(CandlestickSingleBarPatterns, ThresholdsAreInclusiveAndTheNextStepMisses) {
    const SequenceCase cases[] = {
        // Range 10: a body of exactly 0.1 of it is a doji, any larger body is not.
        {"Doji", {}, {bar(100, 105, 95, 101)}, {1}},
        {"Doji", {}, {bar(100, 105, 95, above(101))}, {0}},
        {"DragonflyDoji", {}, {bar(104, 105, 95, 105)}, {1}},
        {"DragonflyDoji", {}, {bar(102.5, 105, 95, 103.5)}, {0}},  // upper shadow 1.5 > 0.1 R
        {"GravestoneDoji", {}, {bar(96, 105, 95, 95)}, {-1}},
        {"GravestoneDoji", {}, {bar(96.5, 105, 95, 97.5)}, {0}},  // lower shadow 1.5 > 0.1 R
        {"LongLeggedDoji", {}, {bar(100, 105, 95, 101)}, {1}},
        {"LongLeggedDoji", {}, {bar(101.5, 105, 95, 102.5)}, {0}},  // upper shadow 2.5 < 0.3 R
        // Body midpoint at 0.55 and exactly 0.6 of the range above the low pass, 0.65 does not.
        {"RickshawMan", {}, {bar(100, 105, 95, 101)}, {1}},
        {"RickshawMan", {}, {bar(100.5, 105, 95, 101.5)}, {1}},
        {"RickshawMan", {}, {bar(101, 105, 95, 102)}, {0}},
        // Range 20: upper shadow at most 1, lower shadow at least 14.
        {"Takuri", {}, {bar(118, 120, 100, 119)}, {1}},
        {"Takuri", {}, {bar(117.75, 120, 100, 118.75)}, {0}},
        {"HighWave", {}, {bar(100, 105, 95, 101)}, {1}},
        {"HighWave", {}, {bar(100, 105, 95, 102)}, {0}},  // upper shadow 3 < 0.4 R
        {"SpinningTop", {}, {bar(99, 105, 95, 101)}, {1}},
        {"SpinningTop", {}, {bar(101, 105, 95, 99)}, {-1}},
        {"SpinningTop", {}, {bar(100, 105, 95, 100)}, {0}},  // a zero body is not a spinning top
        // Range 20: each shadow at most 1.
        {"Marubozu", {}, {bar(100.5, 120, 100, 119.5)}, {1}},
        {"Marubozu", {}, {bar(119.5, 120, 100, 100.5)}, {-1}},
        {"Marubozu", {}, {bar(101.25, 120, 100, 119.5)}, {0}},
        // Range 20: a body of at least 14, and the close (or open) within 1 of the extreme.
        {"ClosingMarubozu", {}, {bar(105, 120, 100, 119)}, {1}},
        {"ClosingMarubozu", {}, {bar(115, 120, 100, 101)}, {-1}},
        {"ClosingMarubozu", {}, {bar(105.25, 120, 100, 118.75)}, {0}},
        {"OpeningMarubozu", {}, {bar(101, 120, 100, 115)}, {1}},
        {"OpeningMarubozu", {}, {bar(119, 120, 100, 105)}, {-1}},
        {"OpeningMarubozu", {}, {bar(101.25, 120, 100, 115.25)}, {0}},
        {"OpeningMarubozu", {}, {bar(101, 120, 100, 111)}, {0}},  // body 10 < 0.7 R ...
        {"BeltHold", {}, {bar(101, 120, 100, 111)}, {1}},         // ... but at least 0.5 R
        {"BeltHold", {}, {bar(119, 120, 100, 109)}, {-1}},
        {"BeltHold", {}, {bar(101, 120, 100, above(110))}, {0}},
        // Body 2: upper shadow at most 2, lower shadow at least 4; no trend condition.
        {"Hammer", {}, {bar(104, 106, 100, 106)}, {1}},
        {"HangingMan", {}, {bar(104, 106, 100, 106)}, {-1}},
        {"Hammer", {}, {bar(104, 106, 100.25, 106)}, {0}},
        {"Hammer", {}, {bar(105, 106, 100, 105)}, {0}},  // zero body
        {"InvertedHammer", {}, {bar(100, 106, 100, 102)}, {1}},
        {"ShootingStar", {}, {bar(102, 106, 100, 100)}, {-1}},
        {"ShootingStar", {}, {bar(102, 105.75, 100, 100)}, {0}},
    };
    expect_sequences(cases);
}

TEST(CandlestickSingleBarMeasures, RatiosOfTheBarAndTheirZeroDenominators) {
    const SequenceCase cases[] = {
        {"BodySizePct", {}, {bar(100, 105, 95, 101)}, {0.1}},
        {"WickRatio", {}, {bar(100, 105, 95, 101)}, {-0.1}},  // (4 - 5) / 10
        {"WickRatio", {}, {bar(96, 105, 95, 95)}, {0.9}},
        {"CloseVsOpen", {}, {bar(100, 105, 95, 101)}, {0.01}},
        {"CloseVsOpen", {}, {bar(0, 1, 0, 0.5)}, {0}},  // open 0
        {"CloseVsOpen", {}, {bar(-2, -1, -3, -1)}, {-0.5}},
    };
    expect_sequences(cases);
}

// Prices beyond half the largest real make the range (or the change) overflow: the measures read the
// bar at half scale and answer the finite ratio instead of NaN or infinity.
TEST(CandlestickSingleBarMeasures, ARangeThatOverflowsStillGivesItsRatio) {
    const double big = 1e308;
    const SequenceCase cases[] = {
        {"BodySizePct", {}, {bar(-0.5 * big, big, -big, 0.5 * big)}, {0.5}},
        {"WickRatio", {}, {bar(-0.5 * big, big, -big, 0.5 * big)}, {0}},
        {"WickRatio", {}, {bar(-big, big, -big, 0)}, {0.5}},
        {"CloseVsOpen", {}, {bar(-big, big, -big, big)}, {-2}},
    };
    expect_sequences(cases);
}

TEST(CandlestickTwoBarPatterns, BothFormsAndTheBoundaries) {
    const Bar long_black = bar(110, 111, 99, 100);  // R 12, body 10
    const Bar long_white = bar(100, 111, 99, 110);
    const SequenceCase cases[] = {
        {"Engulfing", {}, {bar(105, 106, 99, 100), bar(99, 107, 98, 106)}, {kNone, 1}},
        {"Engulfing", {}, {bar(100, 106, 99, 105), bar(106, 107, 98, 99)}, {kNone, -1}},
        {"Engulfing", {}, {bar(105, 106, 99, 100), bar(99, 106, 98, 105)}, {kNone, 1}},   // C2 = O1
        {"Engulfing", {}, {bar(100, 106, 99, 105), bar(105, 106, 98, 99)}, {kNone, -1}},  // O2 = C1
        {"Engulfing", {}, {bar(105, 106, 99, 100), bar(100, 106, 99, 105)}, {kNone, 0}},  // equal bodies
        {"Engulfing", {}, {bar(100, 106, 99, 100), bar(99, 107, 98, 106)}, {kNone, 0}},   // zero first body
        {"Harami", {}, {bar(106, 107, 99, 100), bar(101, 104, 100, 103)}, {kNone, 1}},
        {"Harami", {}, {bar(100, 107, 99, 106), bar(105, 106, 102, 103)}, {kNone, -1}},
        {"Harami", {}, {bar(106, 107, 99, 100), bar(100, 107, 99, 106)}, {kNone, 0}},  // equal bodies
        {"HaramiCross", {}, {bar(106, 107, 99, 100), bar(102, 104, 100, 102)}, {kNone, 1}},
        {"HaramiCross", {}, {bar(100, 107, 99, 106), bar(102, 104, 100, 102)}, {kNone, -1}},
        {"HaramiCross", {}, {bar(106, 107, 99, 100), bar(106.5, 107, 99, 106.5)}, {kNone, 0}},  // outside
        // A flat first bar counts as not a doji; O1 > C1 fails, so the answer is -1.
        {"HaramiCross", {}, {bar(102, 102, 102, 102), bar(102, 103, 101, 102)}, {kNone, -1}},
        {"HomingPigeon", {}, {bar(106, 107, 99, 100), bar(105, 106, 100, 101)}, {kNone, 1}},
        {"HomingPigeon", {}, {bar(106, 107, 99, 100), bar(106, 107, 99, 100)}, {kNone, 0}},
        // Ranges 10 and 10: closes within 0.5 of each other.
        {"MatchingLow", {}, {bar(109, 110, 100, 101), bar(106, 110, 100, 101.5)}, {kNone, 1}},
        {"MatchingLow", {}, {bar(109, 110, 100, 101), bar(106, 110, 100, 101.75)}, {kNone, 0}},
        // The neck family after a long black bar (O1 - C1 = 10, L1 = 99) and a white bar opening at 98.
        {"InNeck", {}, {long_black, bar(98, 101.5, 97, 101)}, {kNone, -1}},
        {"InNeck", {}, {long_black, bar(98, 101.5, 97, 101.25)}, {kNone, 0}},
        {"InNeck", {}, {long_black, bar(99, 101.5, 97, 101)}, {kNone, 0}},  // no open below L1
        {"OnNeck", {}, {long_black, bar(98, 100, 97, 99.5)}, {kNone, -1}},
        {"OnNeck", {}, {long_black, bar(98, 100, 97, 99.75)}, {kNone, 0}},
        {"Thrusting", {}, {long_black, bar(98, 104.5, 97, 104)}, {kNone, -1}},
        {"Thrusting", {}, {long_black, bar(98, 105, 97, 105)}, {kNone, 0}},  // at M1, not below it
        {"PiercingDarkCloud", {}, {long_black, bar(98, 108, 97, 107)}, {kNone, 1}},
        {"PiercingDarkCloud", {}, {long_white, bar(112, 113, 102, 103)}, {kNone, -1}},
        {"PiercingDarkCloud", {}, {long_black, bar(98, 108, 97, 105)}, {kNone, 0}},
        {"Kicking", {}, {bar(110, 110, 100, 100), bar(111, 121, 111, 121)}, {kNone, 1}},
        {"Kicking", {}, {bar(100, 110, 100, 110), bar(99, 99, 89, 89)}, {kNone, -1}},
        {"Kicking", {}, {bar(110, 110, 100, 100), bar(110, 120, 110, 120)}, {kNone, 0}},  // no gap
        // The colour of the longer body, bar 1 when the bodies are equal.
        {"KickingByLength", {}, {bar(120, 120, 100, 100), bar(121, 126, 121, 126)}, {kNone, -1}},
        {"KickingByLength", {}, {bar(110, 110, 100, 100), bar(111, 121, 111, 121)}, {kNone, -1}},
        {"KickingByLength", {}, {bar(110, 110, 100, 100), bar(111, 131, 111, 131)}, {kNone, 1}},
        {"SeparatingLines", {}, {long_black, bar(110, 121, 110, 120)}, {kNone, 1}},
        {"SeparatingLines", {}, {long_white, bar(100, 100, 89, 90)}, {kNone, -1}},
        {"SeparatingLines", {}, {long_black, bar(110.75, 121, 110.75, 120)}, {kNone, 0}},  // opens apart
        // Ranges 12 and 12: closes within (12 + 12) * 0.025 = 0.6.
        {"Counterattack", {}, {long_black, bar(90, 101, 89, 100.5)}, {kNone, 1}},
        {"Counterattack", {}, {long_white, bar(120, 121, 109, 110)}, {kNone, -1}},
        {"Counterattack", {}, {long_black, bar(90, 101, 89, 100.75)}, {kNone, 0}},
        // Matching lows and highs: the bottom is tested first.
        {"Tweezer", {}, {bar(100, 110, 90, 105), bar(105, 110, 90, 100)}, {kNone, 1}},
        {"Tweezer", {}, {bar(100, 110, 90, 105), bar(105, 110, 95, 100)}, {kNone, -1}},
        {"Tweezer", {}, {bar(105, 110, 100, 105), bar(105, 111, 100.1, 105)}, {kNone, 1}},
        {"Tweezer", {}, {bar(105, 110, 100, 105), bar(105, 111, 100.2, 105)}, {kNone, 0}},
        {"DojiStar", {}, {long_black, bar(98, 100, 96, 98)}, {kNone, 1}},
        {"DojiStar", {}, {long_white, bar(112, 114, 110, 112)}, {kNone, -1}},
        {"DojiStar", {}, {long_black, bar(100, 101, 99, 100)}, {kNone, 0}},  // C1 = bodyTop 2
    };
    expect_sequences(cases);
}

TEST(CandlestickThreeBarPatterns, BothFormsAndTheBoundaries) {
    const Bar long_black = bar(110, 111, 99, 100);
    const Bar long_white = bar(100, 111, 99, 110);
    const Bar soldier1 = bar(100, 102, 100, 102);
    const Bar soldier2 = bar(101, 103, 101, 103);
    const Bar soldier3 = bar(102, 104, 102, 104);
    const Bar crow1 = bar(104, 104, 102, 102);
    const Bar crow2 = bar(103, 103, 101, 101);
    const Bar crow3 = bar(102, 102, 100, 100);
    const Bar mother = bar(100, 110, 90, 105);
    const Bar inside = bar(100, 108, 92, 101);
    const std::vector<double> third = {kNone, kNone, 1};
    const std::vector<double> third_down = {kNone, kNone, -1};
    const std::vector<double> third_none = {kNone, kNone, 0};
    const SequenceCase cases[] = {
        {"AbandonedBaby",
         {},
         {bar(110, 111, 104, 105), bar(100, 101, 99, 100), bar(103, 106, 102, 105)},
         third},
        {"AbandonedBaby",
         {},
         {bar(100, 106, 99, 105), bar(110, 111, 108, 110), bar(107, 107.5, 105, 105.5)},
         third_down},
        // A body of 0.2 at 100 is above 0.001 of the prices.
        {"AbandonedBaby",
         {},
         {bar(110, 111, 104, 105), bar(100, 101, 99, 100.2), bar(103, 106, 102, 105)},
         third_none},
        {"MorningEveningStar", {}, {long_black, bar(99, 100, 97, 98), bar(99, 107, 98, 106)}, third},
        {"MorningEveningStar",
         {},
         {long_white, bar(111, 113, 110, 112), bar(111, 112, 103, 104)},
         third_down},
        {"MorningEveningStar", {}, {long_black, bar(99, 100, 93, 93.5), bar(99, 107, 98, 106)}, third_none},
        {"MorningDojiStar", {}, {long_black, bar(98, 99, 97, 98), bar(99, 106, 99, 104)}, third},
        {"MorningDojiStar", {}, {long_black, bar(98, 99, 97, 98), bar(99, 106, 99, 103)}, third_none},
        {"EveningDojiStar", {}, {long_white, bar(112, 113, 111, 112), bar(111, 111, 105, 106)}, third_down},
        {"EveningDojiStar", {}, {long_white, bar(112, 113, 111, 112), bar(111, 111, 105, 107)}, third_none},
        {"ThreeInside",
         {},
         {bar(106, 107, 99, 100), bar(101, 104, 100, 103), bar(103, 108, 102, 107)},
         third},
        {"ThreeInside",
         {},
         {bar(100, 107, 99, 106), bar(105, 106, 102, 103), bar(103, 104, 98, 99)},
         third_down},
        {"ThreeInside",
         {},
         {bar(106, 107, 99, 100), bar(101, 104, 100, 103), bar(103, 108, 102, 106)},
         third_none},
        {"ThreeOutside", {}, {bar(105, 106, 99, 100), bar(99, 107, 98, 106), bar(106, 109, 105, 108)}, third},
        {"ThreeOutside",
         {},
         {bar(100, 106, 99, 105), bar(106, 107, 98, 99), bar(99, 100, 96, 97)},
         third_down},
        {"ThreeSoldiersOrCrows", {}, {soldier1, soldier2, soldier3}, third},
        {"ThreeSoldiersOrCrows", {}, {crow1, crow2, crow3}, third_down},
        {"ThreeSoldiersOrCrows", {}, {soldier1, soldier2, bar(103.5, 105, 103.5, 105)}, third_none},
        {"IdenticalThreeCrows",
         {},
         {bar(106, 106, 103, 103), bar(103, 103, 100, 100), bar(100, 100, 97, 97)},
         third_down},
        {"IdenticalThreeCrows",
         {},
         {bar(106, 106, 103, 103), bar(103.2, 103.2, 100, 100), bar(100, 100, 97, 97)},
         third_none},
        {"AdvanceBlock",
         {},
         {bar(100, 104, 100, 104), bar(102, 106, 102, 105), bar(104, 108, 104, 106)},
         third_down},
        {"AdvanceBlock",
         {},
         {bar(100, 104, 100, 104), bar(102, 106, 102, 105), bar(104, 106, 104, 106)},
         third_none},  // no upper shadow on bar 3
        {"StalledPattern",
         {},
         {bar(100, 110, 100, 110), bar(105, 115, 105, 115), bar(114, 124, 114, 116)},
         third_down},
        {"StalledPattern",
         {},
         {bar(100, 110, 100, 110), bar(105, 115, 105, 115), bar(113.75, 124, 113.75, 116)},
         third_none},
        {"TwoCrows",
         {},
         {bar(100, 110, 100, 110), bar(112, 113, 111, 111), bar(111.5, 111.5, 104, 105)},
         third_down},
        {"UpsideGapTwoCrows",
         {},
         {bar(100, 110, 100, 110), bar(113, 114, 111, 112), bar(114, 114, 110.5, 111)},
         third_down},
        {"UpsideGapThreeMethods",
         {},
         {bar(100, 105, 100, 105), bar(107, 112, 107, 112), bar(110, 110, 102, 103)},
         third},
        {"DownsideGapThreeMethods",
         {},
         {bar(105, 105, 100, 100), bar(98, 98, 93, 93), bar(95, 103, 95, 102)},
         third_down},
        {"TasukiGap",
         {},
         {bar(100, 105, 100, 105), bar(107, 112, 107, 112), bar(110, 110, 105.5, 106)},
         third},
        {"TasukiGap", {}, {bar(105, 105, 100, 100), bar(98, 98, 93, 93), bar(95, 99, 95, 99)}, third_down},
        {"TasukiGap",
         {},
         {bar(100, 105, 100, 105), bar(107, 112, 107, 112), bar(110, 110, 104, 105)},
         third_none},  // closes the gap
        {"GapSideBySideWhite",
         {},
         {bar(100, 105, 100, 105), bar(107, 110, 107, 110), bar(107.25, 110.5, 107, 110)},
         third},
        {"GapSideBySideWhite",
         {},
         {bar(108, 110, 105, 110), bar(100, 104, 100, 103), bar(100.25, 104, 100, 103)},
         third_down},
        {"GapSideBySideWhite",
         {},
         {bar(100, 105, 100, 105), bar(107, 110, 107, 110), bar(107.5, 110.5, 107, 110)},
         third_none},  // opens 0.5 > 0.1 R2 away
        {"StickSandwich", {}, {long_black, bar(101, 106, 101, 105), bar(106, 107, 99, 100.5)}, third},
        {"UniqueThreeRiver", {}, {long_black, bar(108, 109, 97, 101), bar(99, 101, 97, 100)}, third},
        {"UniqueThreeRiver", {}, {long_black, bar(108, 109, 97, 101), bar(99, 101.25, 97, 100)}, third_none},
        {"ThreeStarsInSouth",
         {},
         {bar(110, 110, 90, 105), bar(108, 109, 95, 106), bar(104, 104, 100, 100)},
         third},
        {"ThreeStarsInSouth",
         {},
         {bar(110, 110, 90, 105), bar(108, 109, 95, 106), bar(104, 104.5, 100, 100)},
         third_none},  // an upper shadow of 0.5 > 0.001 * 104.5
        {"Tristar", {}, {bar(100, 101, 99, 100), bar(98, 99, 97, 98), bar(100, 101, 99, 100)}, third},
        {"Tristar",
         {},
         {bar(100, 101, 99, 100), bar(102, 103, 101, 102), bar(100, 101, 99, 100)},
         third_down},
        {"Tristar", {}, {bar(100, 101, 99, 100), bar(100, 101, 99, 100), bar(100, 101, 99, 100)}, third_none},
        {"Hikkake", {}, {mother, inside, bar(99, 107, 91, 95)}, third},
        {"Hikkake", {}, {mother, inside, bar(100, 109, 93, 108)}, third_down},
        {"Hikkake", {}, {mother, inside, bar(99, 107, 91, 91.5)}, third},
        {"HikkakeModified", {}, {mother, inside, bar(99, 107, 91, 95)}, third},
        {"HikkakeModified", {}, {mother, inside, bar(99, 107, 91, 91.5)}, third_none},  // closes below L2
        {"HikkakeModified", {}, {mother, inside, bar(100, 109, 93, 107)}, third_down},
        {"HikkakeModified", {}, {mother, inside, bar(100, 109, 93, 108)}, third_none},  // closes at H2
    };
    expect_sequences(cases);
}

TEST(CandlestickFourAndFiveBarPatterns, BothFormsAndTheBoundaries) {
    const std::vector<double> fourth = {kNone, kNone, kNone, 1};
    const std::vector<double> fifth = {kNone, kNone, kNone, kNone, 1};
    const std::vector<double> fifth_down = {kNone, kNone, kNone, kNone, -1};
    const std::vector<double> fifth_none = {kNone, kNone, kNone, kNone, 0};
    const Bar soldier1 = bar(100, 102, 100, 102);
    const Bar soldier2 = bar(101, 103, 101, 103);
    const Bar soldier3 = bar(102, 104, 102, 104);
    const Bar rising1 = bar(100, 110, 100, 110);
    const SequenceCase cases[] = {
        {"ThreeLineStrike", {}, {soldier1, soldier2, soldier3, bar(105, 105, 98, 99)}, fourth},
        {"ThreeLineStrike",
         {},
         {bar(104, 104, 102, 102), bar(103, 103, 101, 101), bar(102, 102, 100, 100), bar(99, 106, 99, 105)},
         {kNone, kNone, kNone, -1}},
        {"ThreeLineStrike",
         {},
         {soldier1, soldier2, soldier3, bar(105, 105, 100, 100)},
         {kNone, kNone, kNone, 0}},
        {"ConcealingBabySwallow",
         {},
         {bar(110, 110, 105, 105), bar(105, 105, 100, 100), bar(99, 101, 97, 98), bar(102, 102, 95, 96)},
         fourth},
        {"ConcealingBabySwallow",
         {},
         {bar(110, 110, 105, 105), bar(105, 105, 100, 100), bar(99, 101, 97, 98), bar(101, 101.5, 95, 96)},
         {kNone, kNone, kNone, 0}},  // bar 4 opens at H3
        {"Breakaway",
         {},
         {bar(110, 111, 104, 105), bar(103, 103.5, 100, 101), bar(100, 102, 98, 99), bar(98, 101, 96, 97),
          bar(98, 104.5, 97, 104)},
         fifth},
        {"Breakaway",
         {},
         {bar(100, 106, 99, 105), bar(107, 110, 106.5, 109), bar(109, 111, 107, 110), bar(110, 113, 108, 112),
          bar(112, 112, 105.5, 106)},
         fifth_down},
        {"Breakaway",
         {},
         {bar(110, 111, 104, 105), bar(103, 103.5, 100, 101), bar(100, 102, 98, 99), bar(98, 101, 96, 97),
          bar(98, 105.5, 97, 105)},
         fifth_none},  // closes at C1
        {"RisingThreeMethods",
         {},
         {rising1, bar(108, 109, 105, 106), bar(106, 107, 103, 104), bar(104, 106, 102, 105),
          bar(105, 113, 105, 112)},
         fifth},
        {"RisingThreeMethods",
         {},
         {rising1, bar(108, 111, 105, 106), bar(106, 107, 103, 104), bar(104, 106, 102, 105),
          bar(105, 113, 105, 112)},
         fifth_none},  // bar 2 reaches above H1
        {"FallingThreeMethods",
         {},
         {bar(110, 110, 100, 100), bar(102, 105, 101, 104), bar(104, 107, 103, 106), bar(106, 108, 104, 105),
          bar(105, 105, 97, 98)},
         fifth_down},
        {"MatHold",
         {},
         {rising1, bar(112, 113, 111, 111.5), bar(111, 112, 108, 109), bar(109, 110, 107, 108),
          bar(108, 115, 108, 114)},
         fifth},
        {"MatHold",
         {},
         {rising1, bar(112, 113, 110, 110), bar(111, 112, 108, 109), bar(109, 110, 107, 108),
          bar(108, 115, 108, 114)},
         fifth_none},  // bar 2's body reaches down to C1
        {"LadderBottom",
         {},
         {bar(110, 110, 105, 105), bar(108, 108, 103, 103), bar(106, 106, 101, 101), bar(102, 103, 99, 100),
          bar(103, 106, 103, 105)},
         fifth},
        {"LadderBottom",
         {},
         {bar(110, 110, 105, 105), bar(108, 108, 103, 103), bar(106, 106, 101, 101), bar(102, 102, 99, 100),
          bar(103, 106, 103, 105)},
         fifth_none},  // bar 4 has no upper shadow
    };
    expect_sequences(cases);
}

// The held bars skip a rejected bar: the pattern is read from the valid bars on either side of it.
TEST(CandlestickHeldBars, ARejectedBarIsAsIfItNeverCame) {
    const SequenceCase cases[] = {
        {"Engulfing", {}, {bar(105, 106, 99, 100), rejected(), bar(99, 107, 98, 106)}, {kNone, kNone, 1}},
        {"Doji", {}, {rejected(), bar(100, 105, 95, 101)}, {kNone, 1}},
        {"ThreeSoldiersOrCrows",
         {},
         {bar(100, 102, 100, 102), bar(101, 103, 101, 103), rejected(), bar(102, 104, 102, 104)},
         {kNone, kNone, kNone, 1}},
    };
    expect_sequences(cases);
}

TEST(CandlestickRangeCounters, TheSixthBarAgainstTheMeanOfTheFivePreviousRanges) {
    const Bar r10 = bar(100, 105, 95, 101);
    const Bar r20 = bar(100, 110, 90, 101);  // with four ranges of 10: mean range 12
    auto with = [&](const Bar& sixth) { return std::vector<Bar>{r10, r10, r10, r10, r20, sixth}; };
    auto then = [](double v) { return std::vector<double>{kNone, kNone, kNone, kNone, kNone, v}; };
    const SequenceCase cases[] = {
        {"LongLine", {}, with(bar(106, 106, 94, 100)), then(0)},     // range 12 is not above 12
        {"LongLine", {}, with(bar(107, 107, 94, 100)), then(-1)},    // range 13, black
        {"LongLine", {}, with(bar(100, 107, 94, 106.5)), then(1)},   // white, body 6.5 >= 6.5
        {"LongLine", {}, with(bar(100, 107, 94, 106)), then(0)},     // body 6 < 6.5
        {"ShortLine", {}, with(bar(100, 104, 96, 104)), then(1)},    // range 8 < 12, body 4
        {"ShortLine", {}, with(bar(100, 100, 100, 100)), then(-1)},  // flat: only C > O gives +1
        {"ShortLine", {}, with(bar(100, 106, 94, 106)), then(0)},    // range 12 is not below 12
        // The sixth range replaces the oldest: on the seventh bar the mean is (10 * 3 + 20 + 2) / 5.
        {"ShortLine",
         {},
         {r10, r10, r10, r10, r20, bar(100, 102, 100, 102), bar(100, 110.4, 100, 110.4)},
         {kNone, kNone, kNone, kNone, kNone, 1, 0}},
    };
    expect_sequences(cases);
}

TEST(CandlestickNewPriceLines, RunsOfHigherOrLowerCloses) {
    const SequenceCase cases[] = {
        {"NewPriceLines", {2}, test::closes({10, 11, 12}), {kNone, 0, -1}},
        {"NewPriceLines", {2}, test::closes({10, 9, 8}), {kNone, 0, 1}},
        {"NewPriceLines", {2}, test::closes({10, 11, 11, 12, 13, 12, 11}), {kNone, 0, 0, 0, -1, 0, 1}},
        {"NewPriceLines", {3}, test::closes({10, 11, 12, 13, 14}), {kNone, 0, 0, -1, -1}},
    };
    expect_sequences(cases);
}

TEST(CandlestickHeikinAshi, FirstBarFromTheRawBarThenFromThePreviousCandle) {
    auto h = make_handle("HeikinAshi", {});
    ASSERT_TRUE(h);
    EXPECT_TRUE(h->output_values().empty());
    EXPECT_EQ(step(*h, bar(10, 12, 9, 11)), 10.5);
    EXPECT_EQ(values_of(*h), (std::vector<double>{10.5, 12, 9, 10.5}));
    EXPECT_FALSE(step(*h, rejected()));
    EXPECT_EQ(values_of(*h), (std::vector<double>{10.5, 12, 9, 10.5}));
    // close (11 + 13 + 10 + 12) / 4 = 11.5; open midpoint(10.5, 10.5); high 13; low 10.
    EXPECT_EQ(step(*h, bar(11, 13, 10, 12)), 10.5);
    EXPECT_EQ(values_of(*h), (std::vector<double>{10.5, 13, 10, 11.5}));
    // A bar below the candle: the high is the candle's open, not the raw high.
    EXPECT_EQ(step(*h, bar(10, 10, 2, 2)), 11.0);
    EXPECT_EQ(values_of(*h), (std::vector<double>{11.0, 11.0, 2, 6}));
}

// The plain quarter-sum of prices above a quarter of the largest real overflows; the candle then takes
// the sum of quarters and stays finite instead of turning every later value into infinity.
TEST(CandlestickHeikinAshi, PricesNearTheLargestRealGiveAFiniteCandle) {
    auto h = make_handle("HeikinAshi", {});
    ASSERT_TRUE(h);
    const double big = 1e308;
    ASSERT_TRUE(step(*h, bar(big, 1.5 * big, big, 1.5 * big)));
    const std::vector<double> v = values_of(*h);
    EXPECT_EQ(v[0], midpoint(big, 1.5 * big));
    EXPECT_EQ(v[3], ((big * 0.25 + 1.5 * big * 0.25) + big * 0.25) + 1.5 * big * 0.25);
    ASSERT_TRUE(step(*h, bar(big, 1.5 * big, big, 1.5 * big)));
    for (double x : values_of(*h)) EXPECT_TRUE(std::isfinite(x));
}

TEST(CandlestickSmoothedHeikinAshi, TheCandleOfFourEmasOnceTheyAreSeeded) {
    auto h = make_handle("SmoothedHeikinAshi", {2});
    ASSERT_TRUE(h);
    EXPECT_FALSE(step(*h, bar(10, 12, 9, 11)));
    EXPECT_TRUE(h->output_values().empty());
    // Seeds: open 11, high 13, low 10, close 12 (means of two bars).
    EXPECT_EQ(step(*h, bar(12, 14, 11, 13)), 11.5);
    EXPECT_EQ(values_of(*h), (std::vector<double>{11.5, 13, 10, 11.5}));
    // alpha 2/3: each average moves to mul_add(2/3, x, (1/3) * previous).
    const double alpha = 2.0 / 3.0;
    const double keep = 1.0 - alpha;
    const double o = std::fma(alpha, 14, keep * 11);
    const double hi = std::fma(alpha, 16, keep * 13);
    const double lo = std::fma(alpha, 13, keep * 10);
    const double c = std::fma(alpha, 15, keep * 12);
    const double ha_close = (((o + hi) + lo) + c) * 0.25;
    EXPECT_EQ(step(*h, bar(14, 16, 13, 15)), 11.5);  // midpoint of the previous candle's 11.5 and 11.5
    EXPECT_EQ(values_of(*h),
              (std::vector<double>{11.5, std::fmax(hi, ha_close), std::fmin(lo, 11.5), ha_close}));
}

}  // namespace
}  // namespace tolvane
