// Volatility, bands and channels: the members that the generic property suite runs over.
#include <cstdint>
#include <limits>

#include "properties/members.hpp"

namespace tolvane::test {

namespace {

// Stands for the smallest positive value a parameter can take where the constructor only requires
// it to be greater than zero, as with the multipliers, the EWMA lambda and GARCH's omega.
constexpr double kTiny = kSmallestPositive;
// The lowest 32-bit integer, used as the floor of the AverageDailyRange offset in minutes; that
// offset may be negative, as the -60 in the hand-computed day test shows.
constexpr double kLowestOffset = std::numeric_limits<std::int32_t>::min();
// Output names in the order output_values reports them, with the upper band first.
const std::vector<std::string> kBands{"upper", "middle", "lower"};
// The Bollinger members report the window's deviation as a fourth output after the three bands;
// the large-value test reads it at index 3.
const std::vector<std::string> kBollinger{"upper", "middle", "lower", "stddev"};
// Marks the members built on log returns, which refuse a bar whose close is zero or less instead
// of taking its logarithm.
constexpr Exceptions kLogReturns{.non_positive_close = NonPositiveClose::Rejected};

}  // namespace

// The array is a function-local static, so the returned span stays valid after the call and every
// call sees the same entries.
std::span<const Member> volatility_members() {
    // Each entry gives the registry name, the parameters, the warm-up in bars, the output names
    // (empty for members with a single value), the smallest accepted value of each parameter and,
    // where needed, its exceptions to the common rules. For example, VolatilityRatio {14} has
    // warm-up 16, and the test of period 2 gives its first value on the fourth bar. Keltner
    // appears twice so that a warm-up set by the second period (10 over 5) is covered as well as
    // one set by the first.
    static const Member members[] = {
        {"TrueRange", {}, 1, {}, {}},
        {"Atr", {14}, 14, {}, {1}},
        {"Natr", {14}, 14, {}, {1}},
        {"HighLowRange", {}, 1, {}, {}},
        {"VolatilityRatio", {14}, 16, {}, {1}},
        {"BollingerBands", {20, 2}, 20, kBollinger, {1, kTiny}},
        {"Bollinger", {20, 2}, 20, kBollinger, {1, kTiny}},
        {"BollingerBandwidth", {20, 2}, 20, {}, {1, kTiny}},
        {"PercentB", {20, 2}, 20, {}, {1, kTiny}},
        {"DoubleBollinger",
         {20, 1, 2},
         20,
         {"upper_outer", "upper_inner", "middle", "lower_inner", "lower_outer"},
         {1, kTiny, 2 * kTiny}},
        {"Keltner", {20, 10, 2}, 20, kBands, {1, 1, kTiny}},
        {"Keltner", {5, 10, 2}, 10, kBands, {1, 1, kTiny}},
        {"StarcBands", {6, 15, 2}, 15, kBands, {1, 1, kTiny}},
        {"AtrBands", {14, 2}, 14, kBands, {1, kTiny}},
        {"TtmSqueeze", {20, 2, 1.5}, 20, {"squeeze", "momentum"}, {2, kTiny, kTiny}},
        {"LinRegChannel", {20, 2}, 20, kBands, {2, kTiny}},
        {"StandardErrorBands", {20, 2}, 20, kBands, {3, kTiny}},
        {"ProjectionBands", {14}, 14, kBands, {2}},
        {"QuartileBands", {20}, 20, kBands, {1}},
        {"MedianChannel", {20, 2}, 20, kBands, {1, kTiny}},
        {"BomarBands", {20, 0.85}, 20, kBands, {1, kTiny}},
        {"Donchian", {20}, 20, kBands, {1}},
        {"HurstChannel", {10, 0.5}, 10, kBands, {1, kTiny}},
        {"AccelerationBands", {20, 4}, 20, kBands, {1, kTiny}},
        {"FractalChaosBands", {2}, 5, {"upper", "lower"}, {1}, {.first_value_waits_for_data = true}},
        {"HistoricalVolatility", {20, 252}, 21, {}, {2, 1}, kLogReturns},
        {"RealizedVolatility", {20}, 21, {}, {1}, kLogReturns},
        {"BipowerVariation", {20}, 21, {}, {2}, kLogReturns},
        {"JumpIndicator", {20, 3}, 22, {}, {2, kTiny}, kLogReturns},
        {"EwmaVolatility", {0.94}, 2, {}, {kTiny}, kLogReturns},
        {"Garch11", {0.000002, 0.1, 0.85}, 2, {}, {kTiny, 0, 0}, kLogReturns},
        {"VolatilityOfVolatility", {10, 5}, 15, {}, {2, 2}, kLogReturns},
        // A bar whose close is not positive changes nothing and answers the last outputs again.
        {"VolatilityCone",
         {10, 6},
         16,
         {"current", "min", "median", "max", "percentile"},
         {2, 2},
         {.non_positive_close = NonPositiveClose::RepeatsLast}},
        {"RviVolatility", {10}, 19, {}, {2}},
        {"ParkinsonVolatility", {20, 252}, 20, {}, {1, 1}},
        {"GarmanKlassVolatility", {20, 252}, 20, {}, {1, 1}},
        {"RogersSatchellVolatility", {20, 252}, 20, {}, {1, 1}},
        {"YangZhangVolatility", {20, 252}, 21, {}, {2, 1}},
        {"UlcerIndex", {14}, 27, {}, {1}},
        {"MassIndex", {9, 25}, 41, {}, {1, 1}},
        {"ChaikinVolatility", {10, 10}, 20, {}, {1, 1}},
        // The first value follows the first completed day, whatever the warm-up.
        {"AverageDailyRange", {5, 0}, 5, {}, {1, kLowestOffset}, {.first_value_waits_for_data = true}},
    };
    // The array converts to a span over all of its entries.
    return members;
}

}  // namespace tolvane::test
