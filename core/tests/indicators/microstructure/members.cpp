// Order-book and trade-flow indicators: the members that the generic property suite runs over.
#include "properties/members.hpp"

namespace tolvane::test {

namespace {

constexpr double kTiny = kSmallestPositive;
// The windows of the trade members count prints, not steps: a step carries one print or several, so
// the first value comes once enough prints have arrived, at or before the warm-up step (Vpin's, once
// enough volume has filled its buckets, after it).
constexpr Exceptions kCountsPrints{.first_value_waits_for_data = true};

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
        {"SignedVolume", {}, 1, {}, {}},
        {"CumulativeVolumeDelta", {}, 1, {}, {}},
        {"TradeImbalance", {20}, 20, {}, {1}, kCountsPrints},
        {"Pin", {20}, 20, {}, {1}, kCountsPrints},
        {"TradeSignAutocorrelation", {20}, 20, {}, {2}, kCountsPrints},
        {"RollMeasure", {20}, 21, {}, {3}, kCountsPrints},
        {"AmihudIlliquidity", {20}, 21, {}, {1}, kCountsPrints},
        {"Vpin", {10, 5}, 1, {}, {kTiny, 1}, kCountsPrints},
        {"EffectiveSpread", {}, 1, {}, {}},
        {"RealizedSpread", {5}, 6, {}, {1}, kCountsPrints},
        {"KylesLambda", {20}, 21, {}, {2}, kCountsPrints},
    };
    return members;
}

}  // namespace tolvane::test
