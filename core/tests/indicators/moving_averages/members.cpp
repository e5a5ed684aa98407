// Moving averages and price transforms: the members that the generic property suite runs over.
#include <limits>

#include "properties/members.hpp"

namespace tolvane::test {

namespace {

// Stands in the lists for real parameters that must be strictly positive, such as Alma's sigma and
// HoltWinters' alpha and beta, which the constructors reject at 0.
constexpr double kTiny = kSmallestPositive;
// Marks a parameter open to any finite value, as Jma's second one, which accepts -500.
constexpr double kLowest = std::numeric_limits<double>::lowest();
// MaEnvelope's output names, in the order output_values reports them.
const std::vector<std::string> kEnvelope{"upper", "middle", "lower"};

}  // namespace

// The third field of each entry is the number of updates up to and including the first value. For
// example, Hma(9) gives 9 + sqrt(9) - 1 = 11, and Zlema(5) gives 5 + its lag of 2 = 7.
std::span<const Member> moving_averages_members() {
    // Static, so the returned span stays valid after the call.
    static const Member members[] = {
        {"AdaptiveLaguerreFilter", {5}, 5, {}, {1}},
        {"Alma", {9, 0.85, 6}, 9, {}, {1, 0, kTiny}},
        {"AvgPrice", {}, 1, {}, {}},
        {"Dema", {3}, 5, {}, {1}},
        {"Ehma", {9}, 11, {}, {1}},  // root 3
        {"Ema", {10}, 10, {}, {1}},
        {"Evwma", {7}, 7, {}, {1}},
        {"Frama", {10}, 10, {}, {2}},
        {"GeneralizedDema", {4, 0.7}, 7, {}, {1, 0}},
        {"GeometricMa", {6}, 6, {}, {1}, {.non_positive_close = NonPositiveClose::Rejected}},
        {"Hma", {9}, 11, {}, {1}},
        {"Hma", {7}, 9, {}, {1}},  // root of 7 rounds to 3
        {"Hma", {1}, 1, {}, {1}},  // half 1, root 1
        {"HoltWinters", {0.3, 0.1}, 2, {}, {kTiny, kTiny}},
        {"Jma", {7, 50, 2}, 1, {}, {1, kLowest, 1}},
        {"Kama", {10, 2, 30}, 11, {}, {1, 1, 2}},
        {"MaEnvelope", {20, 0.025}, 20, kEnvelope, {1, kTiny}},
        {"McGinleyDynamic", {8}, 8, {}, {1}},
        {"MedianMa", {6}, 6, {}, {1}},
        {"MedianPrice", {}, 1, {}, {}},
        {"MidPoint", {5}, 5, {}, {1}},
        {"MidPrice", {5}, 5, {}, {1}},
        {"SineWeightedMa", {7}, 7, {}, {1}},
        {"Sma", {14}, 14, {}, {1}},
        {"Smma", {5}, 5, {}, {1}},
        {"T3", {3, 0.7}, 13, {}, {1, 0}},
        {"Tema", {3}, 7, {}, {1}},
        {"Trima", {7}, 7, {}, {1}},
        {"Trima", {8}, 8, {}, {1}},
        {"TypicalPrice", {}, 1, {}, {}},
        {"Vidya", {9, 4}, 5, {}, {1, 1}},
        {"Vwma", {6}, 6, {}, {1}},
        {"WeightedClose", {}, 1, {}, {}},
        {"Wma", {9}, 9, {}, {1}},
        {"Zlema", {5}, 7, {}, {1}},  // lag 2
        {"Zlema", {1}, 1, {}, {1}},
    };
    return members;
}

}  // namespace tolvane::test
