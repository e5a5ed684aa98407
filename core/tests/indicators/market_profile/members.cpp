// Market profile and trading days: the members that the generic property suite runs over.
#include <cstdint>
#include <limits>

#include "properties/members.hpp"

namespace tolvane::test {

namespace {

constexpr double kTiny = kSmallestPositive;
constexpr double kLowestOffset = std::numeric_limits<std::int32_t>::min();
// The first value follows the first change of trading day (or the first counted day), whatever the
// warm-up.
constexpr Exceptions kWaitsForADay{.first_value_waits_for_data = true};

}  // namespace

std::span<const Member> market_profile_members() {
    static const Member members[] = {
        {"ValueArea", {20, 24, 0.7}, 20, {"poc", "vah", "val"}, {1, 1, kTiny}},
        {"CompositeProfile", {20, 24, 0.7}, 20, {"poc", "vah", "val"}, {1, 1, kTiny}},
        {"VolumeProfile", {20, 24}, 20, {"price_low", "price_high"}, {1, 1}},
        {"TpoProfile", {20, 24}, 20, {"price_low", "price_high"}, {1, 1}},
        {"HighLowVolumeNodes", {20, 24}, 20, {"hvn", "lvn"}, {1, 1}},
        {"ProfileShape", {20, 24}, 20, {}, {1, 3}},
        {"SinglePrints", {20, 24}, 20, {}, {1, 1}},
        {"NakedPoc", {20, 24}, 20, {}, {1, 1}},
        {"InitialBalance", {30}, 1, {"high", "low"}, {1}},
        {"OpeningRange", {30}, 1, {"high", "low", "breakout_distance"}, {1}},
        {"SessionVwap", {0}, 1, {}, {kLowestOffset}},
        {"SessionHighLow", {0}, 1, {"high", "low"}, {kLowestOffset}},
        {"SessionRange", {0}, 1, {"asia", "eu", "us"}, {kLowestOffset}},
        {"SessionRange", {-330}, 1, {"asia", "eu", "us"}, {kLowestOffset}},
        {"OvernightGap", {0}, 2, {}, {kLowestOffset}, kWaitsForADay},
        {"OvernightIntradayReturn", {0}, 2, {"overnight", "intraday"}, {kLowestOffset}, kWaitsForADay},
        {"TurnOfMonth", {3, 2, 0}, 2, {}, {0, 0, kLowestOffset}, kWaitsForADay},
    };
    return members;
}

}  // namespace tolvane::test
