// Registry table: order-book and trade-flow indicators.
#include "registry_table.hpp"

TOLVANE_TABLE_BEGIN(microstructure)

TOLVANE_ROW(microstructure, pending("AmihudIlliquidity", {Param::Count}, 1))
TOLVANE_ROW(microstructure, pending("CumulativeVolumeDelta", {}, 1))
TOLVANE_ROW(microstructure, pending("DepthSlope", {}, 2))
TOLVANE_ROW(microstructure, pending("EffectiveSpread", {}, 3))
TOLVANE_ROW(microstructure, pending("KylesLambda", {Param::Count}, 3))
TOLVANE_ROW(microstructure, pending("Microprice", {}, 2))
TOLVANE_ROW(microstructure, pending("OrderBookImbalanceFull", {}, 2))
TOLVANE_ROW(microstructure, pending("OrderBookImbalanceTop1", {}, 2))
TOLVANE_ROW(microstructure, pending("OrderBookImbalanceTopN", {Param::Count}, 2))
TOLVANE_ROW(microstructure, pending("OrderFlowImbalance", {Param::Count}, 2))
TOLVANE_ROW(microstructure, pending("Pin", {Param::Count}, 1))
TOLVANE_ROW(microstructure, pending("QuotedSpread", {}, 2))
TOLVANE_ROW(microstructure, pending("RealizedSpread", {Param::Count}, 3))
TOLVANE_ROW(microstructure, pending("RollMeasure", {Param::Count}, 1))
TOLVANE_ROW(microstructure, pending("SignedVolume", {}, 1))
TOLVANE_ROW(microstructure, pending("TradeImbalance", {Param::Count}, 1))
TOLVANE_ROW(microstructure, pending("TradeSignAutocorrelation", {Param::Count}, 1))
TOLVANE_ROW(microstructure, pending("Vpin", {Param::Real, Param::Count}, 1))

TOLVANE_TABLE_END(microstructure)
