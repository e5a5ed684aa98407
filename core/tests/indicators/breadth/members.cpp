// Market-breadth indicators: the members that the generic property suite runs over.
#include "properties/members.hpp"

namespace tolvane::test {

// Returns a view of a function-local static table, built once on first call, so the span stays
// valid after return and every caller sees the same fifteen rows.
std::span<const Member> breadth_members() {
    // The third field is 10 for the two members built with period 10 and 1 for the parameterless
    // rest.
    static const Member members[] = {
        {"AbsoluteBreadthIndex", {}, 1, {}, {}},
        {"AdVolumeLine", {}, 1, {}, {}},
        {"AdvanceDecline", {}, 1, {}, {}},
        {"AdvanceDeclineRatio", {}, 1, {}, {}},
        {"BreadthThrust", {10}, 10, {}, {1}},
        {"BullishPercentIndex", {}, 1, {}, {}},
        {"CumulativeVolumeIndex", {}, 1, {}, {}},
        {"HighLowIndex", {10}, 10, {}, {1}},
        {"McClellanOscillator", {}, 1, {}, {}},
        {"McClellanSummationIndex", {}, 1, {}, {}},
        {"NewHighsNewLows", {}, 1, {}, {}},
        {"PercentAboveMa", {}, 1, {}, {}},
        {"TickIndex", {}, 1, {}, {}},
        {"Trin", {}, 1, {}, {}},
        {"UpDownVolumeRatio", {}, 1, {}, {}},
    };
    return members;
}

}  // namespace tolvane::test
