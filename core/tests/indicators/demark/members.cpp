// DeMark indicators: the members that the generic property suite runs over.
#include "properties/members.hpp"

namespace tolvane::test {

namespace {

// The lines and levels wait for a completed setup, the wave count for its first swing.
constexpr Exceptions kWaitsForSetup{.first_value_waits_for_data = true};
const std::vector<std::string> kSequential{"setup", "countdown", "direction"};

}  // namespace

std::span<const Member> demark_members() {
    static const Member members[] = {
        {"TdSetup", {4, 9}, 5, {}, {1, 1}},
        {"TdSequential", {4, 9, 2, 13}, 5, kSequential, {1, 1, 1, 1}},
        // The countdown's lookback longer than the setup's: the ring is sized by the longer one.
        {"TdSequential", {2, 3, 6, 4}, 7, kSequential, {1, 1, 1, 1}},
        {"TdCountdown", {4, 9, 2, 13}, 5, {}, {1, 1, 1, 1}},
        {"TdCombo", {4, 9, 2, 13}, 5, {}, {1, 1, 1, 1}},
        {"TdLines", {4, 9}, 5, {"resistance", "support"}, {1, 1}, kWaitsForSetup},
        {"TdRiskLevel", {4, 9}, 5, {"buy_risk", "sell_risk"}, {1, 1}, kWaitsForSetup},
        {"TdDWave", {5}, 11, {}, {1}, kWaitsForSetup},
        {"TdDeMarker", {14}, 15, {}, {1}},
        {"TdPressure", {14}, 14, {}, {1}},
        {"TdRei", {8}, 14, {}, {1}},
        {"TdMovingAverage", {5, 13}, 13, {"st1", "st2"}, {1, 2}},
        {"TdRangeProjection", {}, 1, {"high", "low"}, {}},
        {"TdCamouflage", {}, 2, {}, {}},
        {"TdClop", {}, 2, {}, {}},
        {"TdClopwin", {}, 2, {}, {}},
        {"TdDifferential", {}, 2, {}, {}},
        {"TdOpen", {}, 2, {}, {}},
        {"TdPropulsion", {}, 2, {}, {}},
        {"TdTrap", {}, 3, {}, {}},
    };
    return members;
}

}  // namespace tolvane::test
