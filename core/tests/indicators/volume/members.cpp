// Volume and money flow: the members that the generic property suite runs over.
#include "properties/members.hpp"

namespace tolvane::test {

// The third number in each row matches the bar of the first value in the hand-computed tests. For
// example, Mfi with period 2 first answers on bar 3, so period 14 gives 15, and AdOscillator's 14
// matches its thirteen-accumulation wait.
std::span<const Member> volume_members() {
    // A function-local static is built once, on the first call. It lives until the program exits,
    // so the span handed out never dangles and repeated calls share one array.
    static const Member members[] = {
        {"Obv", {}, 1, {}, {}},
        {"Adl", {}, 1, {}, {}},
        {"VolumePriceTrend", {}, 1, {}, {}},
        {"Nvi", {}, 1, {}, {}},
        {"Pvi", {}, 1, {}, {}},
        {"Wad", {}, 2, {}, {}},
        {"Vwap", {}, 1, {}, {}},
        {"AnchoredVwap", {}, 1, {}, {}},
        {"IntradayIntensity", {}, 1, {}, {}},
        // No value on a bar without volume, which the walk holds.
        {"MarketFacilitationIndex", {}, 1, {}, {}, {.values_only_on_events = true}},
        {"AdOscillator", {}, 14, {}, {}},
        {"TradeVolumeIndex", {0.01}, 2, {}, {0}},
        {"Mfi", {14}, 15, {}, {1}},
        {"ChaikinMoneyFlow", {20}, 20, {}, {1}},
        {"ChaikinOscillator", {3, 10}, 10, {}, {1, 2}},
        {"ForceIndex", {13}, 14, {}, {1}},
        {"DemandIndex", {10}, 11, {}, {1}},
        {"Vzo", {14}, 15, {}, {1}},
        {"VolumeOscillator", {5, 10}, 10, {}, {1, 2}},
        {"Tsv", {13}, 14, {}, {1}},
        {"Equivolume", {20}, 20, {"height", "width"}, {1}},
        {"CandleVolume", {20}, 20, {"body", "width"}, {1}},
        {"BetterVolume", {20}, 20, {}, {1}},
        {"RollingVwap", {20}, 20, {}, {1}},
        {"VolumeWeightedSr", {20}, 20, {"support", "resistance"}, {1}},
        {"EaseOfMovement", {14}, 15, {}, {1}},
        {"Kvo", {34, 55}, 56, {}, {1, 2}},
        {"TwiggsMoneyFlow", {21}, 22, {}, {1}},
        {"VwapStdDevBands", {2}, 1, {"upper", "middle", "lower", "stddev"}, {kSmallestPositive}},
        {"VolumeWeightedMacd", {12, 26, 9}, 34, {"macd", "signal", "histogram"}, {1, 2, 1}},
    };
    // The span takes its length from the array itself, so adding or removing a row needs no count
    // kept by hand.
    return members;
}

}  // namespace tolvane::test
