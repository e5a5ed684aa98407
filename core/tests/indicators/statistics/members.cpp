// Rolling statistics and regression: the members that the generic property suite runs over.
#include <cstdint>
#include <limits>

#include "properties/members.hpp"

namespace tolvane::test {

namespace {

constexpr double kTiny = kSmallestPositive;
constexpr double kLowestOffset = std::numeric_limits<std::int32_t>::min();

}  // namespace

std::span<const Member> statistics_members() {
    static const Member members[] = {
        {"StdDev", {20}, 20, {}, {1}},
        {"Variance", {20}, 20, {}, {1}},
        {"ZScore", {20}, 20, {}, {1}},
        {"CoefficientOfVariation", {20}, 20, {}, {1}},
        {"Skewness", {20}, 20, {}, {3}},
        {"Kurtosis", {20}, 20, {}, {4}},
        {"JarqueBera", {20}, 20, {}, {4}},
        {"LinearRegression", {14}, 14, {}, {2}},
        {"LinRegSlope", {14}, 14, {}, {2}},
        {"LinRegAngle", {14}, 14, {}, {2}},
        {"LinRegIntercept", {14}, 14, {}, {2}},
        {"Tsf", {14}, 14, {}, {2}},
        {"RSquared", {14}, 14, {}, {2}},
        {"StandardError", {14}, 14, {}, {3}},
        {"DetrendedStdDev", {14}, 14, {}, {2}},
        {"RollingQuantile", {20, 0.9}, 20, {}, {1, 0}},
        // Above 20 values the sort switches from insertion to the general sort.
        {"RollingQuantile", {50, 0.25}, 50, {}, {1, 0}},
        {"RollingIqr", {20}, 20, {}, {1}},
        {"MedianAbsoluteDeviation", {20}, 20, {}, {1}},
        {"MedianAbsoluteDeviation", {21}, 21, {}, {1}},
        {"RollingPercentileRank", {20}, 20, {}, {1}},
        {"RollingMinMaxScaler", {20}, 20, {}, {2}},
        {"LogReturn", {10}, 11, {}, {1}, {.non_positive_close = NonPositiveClose::Rejected}},
        {"Autocorrelation", {20, 1}, 20, {}, {2, 1}},
        {"Autocorrelation", {30, 5}, 30, {}, {2, 1}},
        {"HurstExponent", {64, 4}, 64, {}, {4, 2}},
        {"ShannonEntropy", {20, 10}, 20, {}, {1, 2}},
        {"SampleEntropy", {30, 2, 0.2}, 30, {}, {3, 1, kTiny}},
        // The first z-score waits for an hour of the day with two earlier returns.
        {"SeasonalZScore", {0}, 2, {}, {kLowestOffset}, {.first_value_waits_for_data = true}},
        {"SeasonalZScore", {330}, 2, {}, {kLowestOffset}, {.first_value_waits_for_data = true}},
    };
    return members;
}

}  // namespace tolvane::test
