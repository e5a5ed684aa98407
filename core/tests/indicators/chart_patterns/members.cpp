// Chart, harmonic and fibonacci patterns and pivots: the members that the generic property suite runs over.
#include "properties/members.hpp"

namespace tolvane::test {

namespace {

// The swing members answer only once their tracker holds enough swings, however many bars that takes;
// from then on they answer at every bar (the patterns with 0 where nothing completes).
constexpr Exceptions kSwings{.first_value_waits_for_data = true};
const std::vector<std::string> kRetracement{"level_0",   "level_236", "level_382", "level_500",
                                            "level_618", "level_786", "level_1000"};
const std::vector<std::string> kFloor{"pp", "r1", "r2", "r3", "s1", "s2", "s3"};

}  // namespace

std::span<const Member> chart_patterns_members() {
    static const Member members[] = {
        // Pivot levels of the current bar.
        {"ClassicPivots", {}, 1, kFloor, {}},
        {"FibonacciPivots", {}, 1, kFloor, {}},
        {"Camarilla", {}, 1, {"pp", "r1", "r2", "r3", "r4", "s1", "s2", "s3", "s4"}, {}},
        {"WoodiePivots", {}, 1, {"pp", "r1", "r2", "s1", "s2"}, {}},
        {"DemarkPivots", {}, 1, {"pp", "r1", "s1"}, {}},
        {"CentralPivotRange", {}, 1, {"pivot", "tc", "bc"}, {}},
        // Fibonacci tools on the swing tracker.
        {"FibRetracement", {}, 2, kRetracement, {}, kSwings},
        {"AutoFib", {}, 2, kRetracement, {}, kSwings},
        {"GoldenPocket", {}, 2, {"low", "mid", "high"}, {}, kSwings},
        {"FibExtension",
         {},
         2,
         {"level_1272", "level_1414", "level_1618", "level_2000", "level_2618"},
         {},
         kSwings},
        {"FibProjection", {}, 3, {"level_618", "level_1000", "level_1618", "level_2618"}, {}, kSwings},
        {"FibChannel", {}, 3, {"base", "level_618", "level_1000", "level_1618"}, {}, kSwings},
        {"FibFan", {}, 2, {"fan_382", "fan_500", "fan_618"}, {}, kSwings},
        {"FibArcs", {}, 2, {"arc_382", "arc_500", "arc_618"}, {}, kSwings},
        {"FibTimeZones", {}, 2, {"on_zone", "bars_to_next"}, {}, kSwings},
        {"FibConfluence", {}, 3, {"price", "strength"}, {}, kSwings},
        // Chart patterns on the swing tracker.
        {"DoubleTopBottom", {}, 4, {}, {}, kSwings},
        {"TripleTopBottom", {}, 6, {}, {}, kSwings},
        {"HeadAndShoulders", {}, 6, {}, {}, kSwings},
        {"CupAndHandle", {}, 5, {}, {}, kSwings},
        {"FlagPennant", {}, 4, {}, {}, kSwings},
        {"RectangleRange", {}, 5, {}, {}, kSwings},
        {"Triangle", {}, 5, {}, {}, kSwings},
        {"Wedge", {}, 5, {}, {}, kSwings},
        // Harmonic patterns on the swing tracker.
        {"Gartley", {}, 6, {}, {}, kSwings},
        {"Bat", {}, 6, {}, {}, kSwings},
        {"Butterfly", {}, 6, {}, {}, kSwings},
        {"Crab", {}, 6, {}, {}, kSwings},
        {"Shark", {}, 6, {}, {}, kSwings},
        {"Cypher", {}, 6, {}, {}, kSwings},
        {"Abcd", {}, 5, {}, {}, kSwings},
        {"ThreeDrives", {}, 8, {}, {}, kSwings},
        // Window-based structures. The pitchfork waits for three pivots.
        {"AndrewsPitchfork", {5}, 11, {"median", "upper", "lower"}, {1}, kSwings},
        {"MurreyMathLines",
         {64},
         64,
         {"mm8_8", "mm7_8", "mm6_8", "mm5_8", "mm4_8", "mm3_8", "mm2_8", "mm1_8", "mm0_8"},
         {1}},
        {"DumplingTop", {20}, 20, {}, {5}},
        {"FryPanBottom", {20}, 20, {}, {5}},
        {"TowerTopBottom", {}, 3, {}, {}},
    };
    return members;
}

}  // namespace tolvane::test
