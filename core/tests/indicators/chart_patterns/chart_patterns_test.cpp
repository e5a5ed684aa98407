// Chart, harmonic and Fibonacci patterns and pivots: constructor rules, the pivot levels of one bar,
// each swing pattern on a hand-made run of swings (the bar that confirms the last swing answers, the
// next one answers 0), the Fibonacci tools and the window structures on short series. What every
// member must satisfy is checked by the property suite.
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "handle_support.hpp"
#include "registry.hpp"

namespace tolvane {
namespace {

using test::bar;
using test::CtorCase;
using test::expect_constructor_cases;
using test::flat_bar;
using test::kMaxPeriodText;
using test::kNone;
using test::make_handle;
using test::step;
using test::values_of;

constexpr double kTiny = 1e-300;  // a count the registry reads as 0
constexpr double kTol = 1e-12;

/// Steps each bar and compares all the outputs exactly with the bar's expected ones (none: no value).
void expect_outputs_per_bar(IndicatorHandle& h, const std::vector<Bar>& bars,
                            const std::vector<std::vector<double>>& want) {
    ASSERT_EQ(bars.size(), want.size());
    for (std::size_t k = 0; k < bars.size(); ++k) {
        SCOPED_TRACE(k);
        const auto v = step(h, bars[k]);
        EXPECT_EQ(v.has_value(), !want[k].empty());
        if (v) {
            EXPECT_EQ(values_of(h), want[k]);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Constructors

TEST(ChartPatternsConstructors, CheckTheirRulesInOrderWithTheirTexts) {
    const char* const kDumpling = "invalid period: dumpling top needs period >= 5";
    const char* const kFryPan = "invalid period: frying pan bottom needs period >= 5";
    const CtorCase cases[] = {
        {"AndrewsPitchfork", {kTiny}, test::kPeriodZeroText},
        {"AndrewsPitchfork", {16777217}, kMaxPeriodText},
        {"AndrewsPitchfork", {16777216}, nullptr},
        {"MurreyMathLines", {kTiny}, test::kPeriodZeroText},
        {"MurreyMathLines", {16777217}, kMaxPeriodText},
        {"MurreyMathLines", {16777216}, nullptr},
        // The lower bound comes first and covers zero too; then the bound on window lengths.
        {"DumplingTop", {kTiny}, kDumpling},
        {"DumplingTop", {4}, kDumpling},
        {"DumplingTop", {5}, nullptr},
        {"DumplingTop", {16777217}, kMaxPeriodText},
        {"DumplingTop", {16777216}, nullptr},
        {"FryPanBottom", {kTiny}, kFryPan},
        {"FryPanBottom", {4}, kFryPan},
        {"FryPanBottom", {5}, nullptr},
        {"FryPanBottom", {16777217}, kMaxPeriodText},
        {"FryPanBottom", {16777216}, nullptr},
        // The others take no parameter and ignore any given.
        {"Gartley", {}, nullptr},
        {"ClassicPivots", {3, 4}, nullptr},
    };
    expect_constructor_cases(cases);
}

// ---------------------------------------------------------------------------------------------
// Pivot levels of one bar

struct LevelsCase {
    const char* name;
    Bar input;
    std::vector<double> want;
};

TEST(ChartPatternsPivots, AreTheBarsFloorArithmetic) {
    const Bar b = bar(10, 12, 9, 11);  // H 12, L 9, C 11, O < C
    const double pp = 32.0 / 3.0;
    const LevelsCase cases[] = {
        {"ClassicPivots",
         b,
         {pp, 64.0 / 3.0 - 9, pp + 3, 12 + 2 * (pp - 9), 64.0 / 3.0 - 12, pp - 3, 9 - 2 * (12 - pp)}},
        {"FibonacciPivots", b, {pp, pp + 1.146, pp + 1.854, pp + 3, pp - 1.146, pp - 1.854, pp - 3}},
        // R = 1.1 * 3 = 3.3 around the close.
        {"Camarilla", b, {pp, 11.275, 11.55, 11.825, 12.65, 10.725, 10.45, 10.175, 9.35}},
        // pp = (22 + 12 + 9) / 4.
        {"WoodiePivots", b, {10.75, 12.5, 13.75, 9.5, 7.75}},
        // X = 2 H + L + C after a rise, H + 2 L + C after a fall, H + L + 2 C when flat.
        {"DemarkPivots", b, {11, 13, 10}},
        {"DemarkPivots", bar(11.5, 12, 9, 11), {10.25, 11.5, 8.5}},
        {"DemarkPivots", bar(11, 12, 9, 11), {10.75, 12.5, 9.5}},
        // b = 10.5 and t = 2 pp - b: tc is the larger of the two, bc the smaller.
        {"CentralPivotRange", b, {pp, 2 * pp - 10.5, 10.5}},
        {"CentralPivotRange", bar(10, 12, 9, 9.5), {30.5 / 3.0, 10.5, 61.0 / 3.0 - 10.5}},
    };
    for (const LevelsCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto h = make_handle(c.name, {});
        ASSERT_TRUE(h);
        const auto v = step(*h, c.input);
        ASSERT_TRUE(v.has_value());
        const auto got = values_of(*h);
        ASSERT_EQ(got.size(), c.want.size());
        EXPECT_EQ(*v, got[0]);
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.want[i], kTol) << "field " << i;
    }
}

// ---------------------------------------------------------------------------------------------
// Swing patterns

/// Flat bars through the given swing prices, so that the 5 % tracker confirms each of them in turn
/// and the last bar confirms the last one: a high to start from when the first swing is a low (the
/// tracker's first leg is up), and a bar 10 % back from the last swing at the end. Consecutive swings
/// must be at least 5 % apart.
std::vector<Bar> through_swings(const std::vector<double>& swings) {
    std::vector<Bar> bars;
    const bool first_is_low = swings[1] > swings[0];
    if (first_is_low) bars.push_back(flat_bar(swings[0] * 1.2));
    for (double p : swings) bars.push_back(flat_bar(p));
    const bool last_is_low = swings[swings.size() - 1] < swings[swings.size() - 2];
    bars.push_back(flat_bar(swings.back() * (last_is_low ? 1.1 : 0.9)));
    return bars;
}

struct SwingCase {
    const char* name;
    std::vector<double> swings;
    double want;  // on the bar that confirms the last swing
};

void expect_swing_cases(const std::vector<SwingCase>& cases) {
    for (const SwingCase& c : cases) {
        SCOPED_TRACE(test::label(c.name, c.swings));
        auto h = make_handle(c.name, {});
        ASSERT_TRUE(h);
        std::optional<double> last;
        for (const Bar& b : through_swings(c.swings)) last = step(*h, b);
        ASSERT_TRUE(last.has_value());
        EXPECT_EQ(*last, c.want);
        // A bar that confirms nothing answers 0.
        const double price = c.swings.back() * (c.swings.back() < c.swings[c.swings.size() - 2] ? 1.1 : 0.9);
        EXPECT_EQ(step(*h, flat_bar(price)), std::optional<double>(0.0));
    }
}

TEST(ChartPatternsChart, AnswerOnTheBarThatConfirmsTheirLastSwing) {
    expect_swing_cases({
        // 2.9 <= 0.03 * 102.9: a double top; 3.1 > 0.03 * 103.1: none.
        {"DoubleTopBottom", {100, 90, 102.9}, -1},
        {"DoubleTopBottom", {100, 90, 103.1}, 0},
        {"DoubleTopBottom", {100, 110, 97.5}, 1},
        {"TripleTopBottom", {100, 90, 102, 91, 99.5}, -1},
        {"TripleTopBottom", {100, 90, 102, 91, 106}, 0},
        {"TripleTopBottom", {90, 100, 88, 101, 90.5}, 1},
        // Shoulders 100 and 101, neckline 90 and 91, head 110 above both; the inverse below.
        {"HeadAndShoulders", {100, 90, 110, 91, 101}, -1},
        {"HeadAndShoulders", {100, 110, 90, 109, 99}, 1},
        {"HeadAndShoulders", {100, 90, 110, 95, 101}, 0},  // neckline 90 and 95 differ by more than 3 %
        {"HeadAndShoulders", {110, 90, 100, 91, 109}, 0},  // the head is no higher than the shoulders
        // Rims 100 and 101 around a bottom of 80; the handle between the bottom and the rim.
        {"CupAndHandle", {100, 80, 101, 90}, 1},
        {"CupAndHandle", {100, 120, 99, 110}, -1},
        {"CupAndHandle", {100, 80, 101, 76}, 0},  // the handle undercuts the bottom
        // Pole 20, then a swing of 8 (< 10); 12 is too deep.
        {"FlagPennant", {100, 120, 112}, 1},
        {"FlagPennant", {120, 100, 108}, -1},
        {"FlagPennant", {100, 120, 108}, 0},
        {"RectangleRange", {100, 90, 101, 91}, 1},
        {"RectangleRange", {90, 100, 91, 101}, -1},
        {"RectangleRange", {90, 100, 91, 110}, 0},
        // Flat top over rising lows; falling highs over flat lows; symmetric (sign of the last swing).
        {"Triangle", {100, 90, 101, 95}, 1},
        {"Triangle", {100, 90, 95, 89}, -1},
        {"Triangle", {100, 80, 95, 85}, 1},
        {"Triangle", {80, 100, 85, 95}, -1},
        {"Triangle", {100, 90, 110, 80}, 0},
        // Rising wedge: lows +10, highs +2; falling wedge: highs -10, lows -2.
        {"Wedge", {80, 100, 90, 102}, -1},
        {"Wedge", {100, 80, 90, 78}, 1},
        {"Wedge", {80, 100, 90, 110}, 0},  // highs rise faster than lows
    });
}

TEST(ChartPatternsHarmonic, AnswerOnTheBarThatConfirmsD) {
    expect_swing_cases({
        // AB/XA 0.62, BC/AB 0.7, CD/BC 1.38, AD/XA 0.786; D a low.
        {"Gartley", {100, 120, 107.6, 116.28, 104.28}, 1},
        {"Gartley", {100, 80, 92.4, 83.72, 95.72}, -1},
        {"Gartley", {100, 120, 107.6, 116.28, 103}, 0},  // AD/XA 0.85 is past 0.84
        // AB/XA 0.45, BC/AB 0.8, CD/BC 2.2, AD/XA 0.882.
        {"Bat", {100, 140, 122, 136.4, 104.72}, 1},
        {"Bat", {100, 120, 107.6, 116.28, 104.28}, 0},
        // AB/XA 0.79, BC/AB 0.6, CD/BC 2.3, AD/XA 1.406.
        {"Butterfly", {100, 140, 108.4, 127.36, 83.752}, 1},
        // AB/XA 0.6, BC/AB 0.8, CD/BC 3.1, AD/XA 1.608.
        {"Crab", {100, 140, 116, 135.2, 75.68}, 1},
        // AB/XA 1.4, BC/AB 2, CD/BC 0.85, AD/XA 0.98.
        {"Shark", {100, 140, 84, 196, 100.8}, 1},
        // AB/XA 0.5, XC/XA 1.35, CD/XC 0.78.
        {"Cypher", {100, 140, 120, 154, 111.88}, 1},
        {"Cypher", {100, 140, 120, 154, 100}, 0},  // CD/XC 1
        // AB 40, BC 24 (0.6), CD 42 (1.75 BC, within a tenth of AB); D a high.
        {"Abcd", {100, 140, 116, 158}, -1},
        {"Abcd", {100, 140, 116, 165}, 0},  // CD 49 is more than a tenth above AB
        // Drives of 30 after retracements of 20, falling to a low.
        {"ThreeDrives", {200, 220, 190, 210, 180, 200, 170}, 1},
        {"ThreeDrives", {200, 220, 190, 210, 180, 200, 160}, 0},  // the last drive is 40
    });
}

TEST(ChartPatternsSwings, GiveNoValueUntilTheirSwingsAreHeldAndZeroBetweenSwings) {
    // Flat bars: the first swing (100) is confirmed by the second bar, the second (90) by the third,
    // and the third (102.9) only by a bar at or below 0.95 * 102.9 = 97.755; 96 and 100 then confirm
    // nothing (100 < 1.05 * 96).
    auto h = make_handle("DoubleTopBottom", {});
    ASSERT_TRUE(h);
    test::expect_sequence("DoubleTopBottom",
                          test::run(*h, test::closes({100, 90, 102.9, 102.9, 97, 96, 100})),
                          {kNone, kNone, kNone, kNone, -1, 0, 0});
}

// ---------------------------------------------------------------------------------------------
// Fibonacci tools

struct ToolCase {
    const char* name;
    std::vector<double> closes;  // flat bars
    std::vector<double> want;    // the outputs after the last bar; empty: no value yet
};

TEST(ChartPatternsFibonacci, DrawTheirLevelsFromTheCurrentSwings) {
    // Flat bars 120, 100, 110: the high 120 (bar 0) is confirmed by bar 1, the low 100 (bar 1) by
    // bar 2. 104 then confirms the high 110 (bar 2) at bar 3.
    const std::vector<double> two{120, 100, 110};
    const std::vector<double> three{120, 100, 110, 104};
    // Highs 120 (bar 0) and lows 99.5 (bar 3, confirmed by bar 4): swings three bars apart.
    const std::vector<double> apart{120, 119, 100, 99.5, 110};
    const double w1 = std::sqrt(8.0 / 9.0);  // v = 1/3 at bar 4
    const ToolCase cases[] = {
        {"FibRetracement", {120, 100}, {}},
        {"FibRetracement", two, {100, 104.72, 107.64, 110, 112.36, 115.72, 120}},
        {"FibExtension", two, {94.56, 91.72, 87.64, 80, 67.64}},
        {"GoldenPocket", two, {112.36, 112.68, 113}},
        {"FibProjection", two, {}},
        {"FibProjection", three, {97.64, 90, 77.64, 57.64}},
        // Base through 120 (bar 0) and 110 (bar 2): slope -5, at bar 3 105; the low 100 lies 15 below.
        {"FibChannel", three, {105, 105 - 0.618 * 15, 90, 105 - 1.618 * 15}},
        // u = (4 - 0) / (3 - 0); w from v = (4 - 3) / 3.
        {"FibFan", apart, {120 - 0.382 * 20.5 * 4 / 3, 120 - 0.5 * 20.5 * 4 / 3, 120 - 0.618 * 20.5 * 4 / 3}},
        {"FibArcs", apart, {99.5 + 0.382 * 20.5 * w1, 99.5 + 0.5 * 20.5 * w1, 99.5 + 0.618 * 20.5 * w1}},
        // The largest move is the later 100 -> 130.
        {"AutoFib", {120, 100, 130, 110}, {130, 122.92, 118.54, 115, 111.46, 106.42, 100}},
        // Two moves of 20: the later pair (100 -> 120) wins.
        {"AutoFib", {120, 100, 120, 100}, {120, 115.28, 112.36, 110, 107.64, 104.28, 100}},
        // Levels 107.64, 110, 112.36 and 106.18, 105, 103.82: the clusters of 107.64, 106.18 and 105
        // have four members each, and the later (105's) wins.
        {"FibConfluence", three, {(107.64 + 106.18 + 105 + 103.82) / 4, 4}},
        {"FibConfluence", two, {}},
    };
    for (const ToolCase& c : cases) {
        SCOPED_TRACE(test::label(c.name, c.closes));
        auto h = make_handle(c.name, {});
        ASSERT_TRUE(h);
        std::optional<double> last;
        for (double x : c.closes) last = step(*h, flat_bar(x));
        if (c.want.empty()) {
            EXPECT_FALSE(last.has_value());
            continue;
        }
        ASSERT_TRUE(last.has_value());
        const auto got = values_of(*h);
        ASSERT_EQ(got.size(), c.want.size());
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.want[i], 1e-9) << "field " << i;
    }
}

TEST(ChartPatternsFibonacci, TimeZonesCountTheBarsSinceTheNewestSwing) {
    // The high 120 (bar 0) is confirmed at bar 1 and the low 100 (bar 1) at bar 2; nothing after, so
    // bar k lies g = k - 1 bars after the newest swing.
    auto h = make_handle("FibTimeZones", {});
    ASSERT_TRUE(h);
    const std::vector<double> closes{120, 100, 110, 110, 110, 110, 110, 110, 110};
    const std::vector<std::vector<double>> want{
        {},      // no swing yet
        {1, 1},  // g = 1 (from the first swing, bar 0)
        {1, 1},  // g = 1: on a zone, 2 is next
        {1, 1},  // g = 2
        {1, 2},  // g = 3: 5 is next
        {0, 1},  // g = 4: off, one bar to 5
        {1, 3},  // g = 5: on, 8 is next
        {0, 2},  // g = 6
        {0, 1},  // g = 7
    };
    expect_outputs_per_bar(*h, test::closes(closes), want);
}

// ---------------------------------------------------------------------------------------------
// Window structures

TEST(ChartPatternsPitchfork, DrawsTheMedianLineFromThreeAlternatingPivots) {
    auto h = make_handle("AndrewsPitchfork", {1});
    ASSERT_TRUE(h);
    // Windows of three bars: a high 12 at bar 1, a low 8 at bar 2, a high 13 at bar 3, a low 7 at bar 5.
    const std::vector<Bar> bars{bar(9.5, 10, 9, 9.5), bar(11, 12, 10, 11), bar(10, 11, 8, 10),
                                bar(10, 13, 9, 12),   bar(11, 12, 10, 11), bar(8, 11, 7, 8),
                                bar(10, 14, 9, 13)};
    // From bar 4: pivots (1, 12), (2, 8), (3, 13): midpoint (2.5, 10.5), slope -1; offsets -3 and +3.
    // At bar 6 the low (5, 7) has pushed out the first: pivots (2, 8), (3, 13), (5, 7), slope 1.
    const std::vector<std::vector<double>> want{{}, {}, {}, {}, {9, 12, 6}, {8, 11, 5}, {12, 16, 8}};
    expect_outputs_per_bar(*h, bars, want);
}

TEST(ChartPatternsPitchfork, APivotOfTheNewestKindOnlyReplacesItWhenMoreExtreme) {
    auto h = make_handle("AndrewsPitchfork", {1});
    ASSERT_TRUE(h);
    // Pivots: high 12 (bar 1), low 8 (bar 2), high 13 (bar 4), then a lower high 12.5 (bar 6),
    // dropped, then a higher high 14 (bar 8), which replaces 13. The lows from bar 3 on are all 9, and
    // a shared low is no pivot.
    const auto hl = [](double high, double low) { return bar(low, high, low, high); };
    const std::vector<Bar> bars{hl(10, 9), hl(12, 10),  hl(11, 8), hl(11, 9), hl(13, 9),
                                hl(11, 9), hl(12.5, 9), hl(11, 9), hl(14, 9), hl(12, 9)};
    std::optional<double> v;
    for (std::size_t k = 0; k < 8; ++k) v = step(*h, bars[k]);
    // Pivots (1, 12), (2, 8), (4, 13) at bar 7: midpoint (3, 10.5), slope -0.75.
    ASSERT_TRUE(v.has_value());
    EXPECT_NEAR(*v, 12 - 0.75 * 6, kTol);
    step(*h, bars[8]);
    v = step(*h, bars[9]);
    // Pivots (1, 12), (2, 8), (8, 14) at bar 9: midpoint (5, 11), slope -0.25.
    ASSERT_TRUE(v.has_value());
    EXPECT_NEAR(*v, 12 - 0.25 * 8, kTol);
}

TEST(ChartPatternsMurrey, CutTheWindowsRangeIntoEighths) {
    auto h = make_handle("MurreyMathLines", {3});
    ASSERT_TRUE(h);
    const std::vector<Bar> bars{bar(9, 10, 8, 9), bar(10, 12, 9, 11), bar(9, 11, 7, 8), bar(8.7, 9, 8.5, 8.8),
                                bar(9.2, 9.5, 9, 9.1)};
    const std::vector<std::vector<double>> want{
        {},
        {},
        {12, 11.375, 10.75, 10.125, 9.5, 8.875, 8.25, 7.625, 7},
        {12, 11.375, 10.75, 10.125, 9.5, 8.875, 8.25, 7.625, 7},
        {11, 10.5, 10, 9.5, 9, 8.5, 8, 7.5, 7},  // the high 12 has left the window
    };
    expect_outputs_per_bar(*h, bars, want);
}

struct TurnCase {
    const char* name;
    double period;
    std::vector<double> closes;
    double want;  // at the last close
};

TEST(ChartPatternsRoundedTurns, NeedTheExtremeWellInsideTheWindow) {
    const TurnCase cases[] = {
        // floor(5 / 4) = 1 <= t < 4.
        {"DumplingTop", 5, {10, 12, 13, 11, 9}, -1},
        {"DumplingTop", 5, {10, 11, 12, 13, 9}, -1},
        {"DumplingTop", 5, {13, 12, 11, 10, 9}, 0},   // the top is the first close
        {"DumplingTop", 5, {10, 12, 13, 11, 10}, 0},  // not below the first close
        // The first occurrence of a repeated top decides: position 0 here, 1 in the next case.
        {"DumplingTop", 5, {13, 12, 11, 13, 9}, 0},
        {"DumplingTop", 5, {10, 13, 12, 13, 9}, -1},
        // floor(8 / 4) = 2 <= t < 6.
        {"DumplingTop", 8, {10, 14, 12, 11, 11, 11, 11, 9}, 0},
        {"DumplingTop", 8, {10, 12, 14, 11, 11, 11, 11, 9}, -1},
        {"FryPanBottom", 5, {10, 8, 7, 9, 11}, 1},
        {"FryPanBottom", 5, {7, 8, 9, 10, 11}, 0},
        {"FryPanBottom", 5, {10, 8, 7, 9, 10}, 0},
        {"FryPanBottom", 5, {7, 8, 9, 7, 11}, 0},
        {"FryPanBottom", 5, {10, 7, 9, 7, 11}, 1},
    };
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(test::label(c.name, c.closes));
        auto h = make_handle(c.name, {c.period});
        ASSERT_TRUE(h);
        const auto got = test::run(*h, test::closes(c.closes));
        std::vector<double> want(c.closes.size() - 1, kNone);
        want.push_back(c.want);
        test::expect_sequence(c.name, got, want);
    }
}

TEST(ChartPatternsTower, NeedsLongSmallLongBarsWithTheColourTurning) {
    const Bar long_white = bar(10, 16, 10, 15);   // body 5 of range 6
    const Bar long_black = bar(15, 15.5, 9, 10);  // body 5 of range 6.5
    const Bar small = bar(15, 16, 14, 15.2);      // body 0.2 of range 2
    const Bar flat = flat_bar(15);                // no range: small
    const Bar half = bar(14, 16, 14, 15);         // body 1 of range 2: exactly half, so long
    struct Case {
        const char* what;
        std::vector<Bar> bars;
        double want;
    };
    const Case cases[] = {
        {"tower top", {long_white, small, long_black}, -1},
        {"tower bottom", {long_black, small, long_white}, 1},
        {"a flat middle bar is small", {long_white, flat, long_black}, -1},
        {"the same colour twice", {long_white, small, long_white}, 0},
        {"a middle bar with half its range in the body", {long_white, half, long_black}, 0},
        {"a body of exactly half the range is long", {half, small, long_black}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto h = make_handle("TowerTopBottom", {});
        ASSERT_TRUE(h);
        test::expect_sequence(c.what, test::run(*h, c.bars), {kNone, kNone, c.want});
    }
}

}  // namespace
}  // namespace tolvane
