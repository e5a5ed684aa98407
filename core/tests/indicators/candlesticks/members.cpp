// Candlestick patterns: the members that the generic property suite runs over.
#include <string>
#include <vector>

#include "properties/members.hpp"

namespace tolvane::test {

namespace {

// Output names shared by HeikinAshi and SmoothedHeikinAshi; they are the only rows that fill the
// fourth field, and every other row leaves it empty.
const std::vector<std::string> kHeikinAshi{"open", "high", "low", "close"};
// The range counters report a warm-up of 5 but answer from the sixth bar on, once five earlier ranges
// are held for the average.
constexpr Exceptions kFirstValueOnTheSixthBar{.first_value_waits_for_data = true};

}  // namespace

// Hands the property suite the candlestick rows as a read-only span over one function-local array,
// so each call sees the same rows in the same order.
std::span<const Member> candlesticks_members() {
    // The static array is built once, on the first call, and lives for the rest of the program, so
    // the span returned below never dangles. Rows are kept in alphabetical order by name. Only
    // LongLine and ShortLine pass a sixth field. Only NewPriceLines and SmoothedHeikinAshi pass a
    // second or fifth field.
    static const Member members[] = {
        {"AbandonedBaby", {}, 3, {}, {}},
        {"AdvanceBlock", {}, 3, {}, {}},
        {"BeltHold", {}, 1, {}, {}},
        {"BodySizePct", {}, 1, {}, {}},
        {"Breakaway", {}, 5, {}, {}},
        {"CloseVsOpen", {}, 1, {}, {}},
        {"ClosingMarubozu", {}, 1, {}, {}},
        {"ConcealingBabySwallow", {}, 4, {}, {}},
        {"Counterattack", {}, 2, {}, {}},
        {"Doji", {}, 1, {}, {}},
        {"DojiStar", {}, 2, {}, {}},
        {"DownsideGapThreeMethods", {}, 3, {}, {}},
        {"DragonflyDoji", {}, 1, {}, {}},
        {"Engulfing", {}, 2, {}, {}},
        {"EveningDojiStar", {}, 3, {}, {}},
        {"FallingThreeMethods", {}, 5, {}, {}},
        {"GapSideBySideWhite", {}, 3, {}, {}},
        {"GravestoneDoji", {}, 1, {}, {}},
        {"Hammer", {}, 1, {}, {}},
        {"HangingMan", {}, 1, {}, {}},
        {"Harami", {}, 2, {}, {}},
        {"HaramiCross", {}, 2, {}, {}},
        {"HeikinAshi", {}, 1, kHeikinAshi, {}},
        {"HighWave", {}, 1, {}, {}},
        {"Hikkake", {}, 3, {}, {}},
        {"HikkakeModified", {}, 3, {}, {}},
        {"HomingPigeon", {}, 2, {}, {}},
        {"IdenticalThreeCrows", {}, 3, {}, {}},
        {"InNeck", {}, 2, {}, {}},
        {"InvertedHammer", {}, 1, {}, {}},
        {"Kicking", {}, 2, {}, {}},
        {"KickingByLength", {}, 2, {}, {}},
        {"LadderBottom", {}, 5, {}, {}},
        {"LongLeggedDoji", {}, 1, {}, {}},
        {"LongLine", {}, 5, {}, {}, kFirstValueOnTheSixthBar},
        {"Marubozu", {}, 1, {}, {}},
        {"MatHold", {}, 5, {}, {}},
        {"MatchingLow", {}, 2, {}, {}},
        {"MorningDojiStar", {}, 3, {}, {}},
        {"MorningEveningStar", {}, 3, {}, {}},
        {"NewPriceLines", {3}, 2, {}, {2}},
        {"OnNeck", {}, 2, {}, {}},
        {"OpeningMarubozu", {}, 1, {}, {}},
        {"PiercingDarkCloud", {}, 2, {}, {}},
        {"RickshawMan", {}, 1, {}, {}},
        {"RisingThreeMethods", {}, 5, {}, {}},
        {"SeparatingLines", {}, 2, {}, {}},
        {"ShootingStar", {}, 1, {}, {}},
        {"ShortLine", {}, 5, {}, {}, kFirstValueOnTheSixthBar},
        {"SmoothedHeikinAshi", {10}, 10, kHeikinAshi, {1}},
        {"SpinningTop", {}, 1, {}, {}},
        {"StalledPattern", {}, 3, {}, {}},
        {"StickSandwich", {}, 3, {}, {}},
        {"Takuri", {}, 1, {}, {}},
        {"TasukiGap", {}, 3, {}, {}},
        {"ThreeInside", {}, 3, {}, {}},
        {"ThreeLineStrike", {}, 4, {}, {}},
        {"ThreeOutside", {}, 3, {}, {}},
        {"ThreeSoldiersOrCrows", {}, 3, {}, {}},
        {"ThreeStarsInSouth", {}, 3, {}, {}},
        {"Thrusting", {}, 2, {}, {}},
        {"Tristar", {}, 3, {}, {}},
        {"Tweezer", {}, 2, {}, {}},
        {"TwoCrows", {}, 3, {}, {}},
        {"UniqueThreeRiver", {}, 3, {}, {}},
        {"UpsideGapThreeMethods", {}, 3, {}, {}},
        {"UpsideGapTwoCrows", {}, 3, {}, {}},
        {"WickRatio", {}, 1, {}, {}},
    };
    // The array converts to a span of its full length, so adding or removing a row needs no count
    // kept by hand.
    return members;
}

}  // namespace tolvane::test
