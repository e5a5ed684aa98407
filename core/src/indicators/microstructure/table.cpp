// Registry table: order-book and trade-flow indicators.
#include "registry_table.hpp"

namespace tolvane {

namespace {

constexpr RegistryRow kRows[] = {
    pending("AmihudIlliquidity", {Param::Count}, 1),
    pending("CumulativeVolumeDelta", {}, 1),
    pending("DepthSlope", {}, 2),
    pending("EffectiveSpread", {}, 3),
    pending("KylesLambda", {Param::Count}, 3),
    pending("Microprice", {}, 2),
    pending("OrderBookImbalanceFull", {}, 2),
    pending("OrderBookImbalanceTop1", {}, 2),
    pending("OrderBookImbalanceTopN", {Param::Count}, 2),
    pending("OrderFlowImbalance", {Param::Count}, 2),
    pending("Pin", {Param::Count}, 1),
    pending("QuotedSpread", {}, 2),
    pending("RealizedSpread", {Param::Count}, 3),
    pending("RollMeasure", {Param::Count}, 1),
    pending("SignedVolume", {}, 1),
    pending("TradeImbalance", {Param::Count}, 1),
    pending("TradeSignAutocorrelation", {Param::Count}, 1),
    pending("Vpin", {Param::Real, Param::Count}, 1),
};

}  // namespace

std::span<const RegistryRow> microstructure_rows() {
    return kRows;
}

}  // namespace tolvane
