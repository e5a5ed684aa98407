// Order-book and trade-flow indicators: the members that the generic property suite runs over.
#include "properties/members.hpp"

namespace tolvane::test {

namespace {

constexpr double kTiny = kSmallestPositive;
// The windows of the trade members count prints, not steps: a step carries one print or several, so
// the first value comes once enough prints have arrived, at or before the warm-up step (Vpin's, once
// enough volume has filled its buckets, after it).
constexpr Exceptions kCountsPrints{.first_value_waits_for_data = true};

// The prints each trade member refuses: those with a non-finite value in a field it reads. Pin and
// TradeSignAutocorrelation read only the side; Vpin pours an infinite size as its rule says and
// refuses a NaN one; AmihudIlliquidity also refuses a price of 0 or below (its log return).
constexpr Exceptions kReadsSizes{.prints = kSizesRead};
constexpr Exceptions kReadsPrices{.prints = kPricesRead};
constexpr Exceptions kCountsPrintsOfSizes{.first_value_waits_for_data = true, .prints = kSizesRead};
constexpr Exceptions kCountsPrintsOfPrices{.first_value_waits_for_data = true, .prints = kPricesRead};
constexpr Exceptions kAmihud{
    .first_value_waits_for_data = true,
    .prints = {
        .non_finite_price = true, .non_positive_price = true, .nan_size = true, .infinite_size = true}};
constexpr Exceptions kVpin{.first_value_waits_for_data = true, .prints = {.nan_size = true}};

}  // namespace

std::span<const Member> microstructure_members() {
    static const Member members[] = {
        {"QuotedSpread", {}, 1, {}, {}},
        {"Microprice", {}, 1, {}, {}},
        {"OrderBookImbalanceTop1", {}, 1, {}, {}},
        {"OrderBookImbalanceFull", {}, 1, {}, {}},
        {"OrderBookImbalanceTopN", {2}, 1, {}, {1}},
        {"DepthSlope", {}, 1, {}, {}},
        {"OrderFlowImbalance", {10}, 11, {}, {1}},
        {"SignedVolume", {}, 1, {}, {}, kReadsSizes},
        {"CumulativeVolumeDelta", {}, 1, {}, {}, kReadsSizes},
        {"TradeImbalance", {20}, 20, {}, {1}, kCountsPrintsOfSizes},
        {"Pin", {20}, 20, {}, {1}, kCountsPrints},
        {"TradeSignAutocorrelation", {20}, 20, {}, {2}, kCountsPrints},
        {"RollMeasure", {20}, 21, {}, {3}, kCountsPrintsOfPrices},
        {"AmihudIlliquidity", {20}, 21, {}, {1}, kAmihud},
        {"Vpin", {10, 5}, 1, {}, {kTiny, 1}, kVpin},
        {"EffectiveSpread", {}, 1, {}, {}, kReadsPrices},
        {"RealizedSpread", {5}, 6, {}, {1}, kCountsPrintsOfPrices},
        {"KylesLambda", {20}, 21, {}, {2}, kCountsPrintsOfSizes},
    };
    return members;
}

}  // namespace tolvane::test
