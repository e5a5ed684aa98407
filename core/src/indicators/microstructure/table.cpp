// Registry table: order-book and trade-flow indicators.
#include "registry_table.hpp"

// Each row below includes an indicator's header before naming it in entry<T>, so the class is
// declared where the row uses it; a row gives the registered name, one Param kind per argument of
// that class's make, and a default for each. The defaults must pass make's own checks:
// KylesLambda's 50 clears window >= 2, RollMeasure's 50 clears period >= 3, and
// OrderBookImbalanceTopN's 3 clears the window-length check. Rows with an empty kind list match
// the classes whose make takes no argument, such as DepthSlope and QuotedSpread.
TOLVANE_TABLE_BEGIN(microstructure)

#include "indicators/microstructure/amihud_illiquidity.hpp"
TOLVANE_ROW(microstructure, entry<AmihudIlliquidity>("AmihudIlliquidity", {Param::Count}, {50}))

#include "indicators/microstructure/cumulative_volume_delta.hpp"
TOLVANE_ROW(microstructure, entry<CumulativeVolumeDelta>("CumulativeVolumeDelta", {}))

#include "indicators/microstructure/depth_slope.hpp"
TOLVANE_ROW(microstructure, entry<DepthSlope>("DepthSlope", {}))

#include "indicators/microstructure/effective_spread.hpp"
TOLVANE_ROW(microstructure, entry<EffectiveSpread>("EffectiveSpread", {}))

#include "indicators/microstructure/kyles_lambda.hpp"
TOLVANE_ROW(microstructure, entry<KylesLambda>("KylesLambda", {Param::Count}, {50}))

#include "indicators/microstructure/microprice.hpp"
TOLVANE_ROW(microstructure, entry<Microprice>("Microprice", {}))

#include "indicators/microstructure/order_book_imbalance_full.hpp"
TOLVANE_ROW(microstructure, entry<OrderBookImbalanceFull>("OrderBookImbalanceFull", {}))

#include "indicators/microstructure/order_book_imbalance_top1.hpp"
TOLVANE_ROW(microstructure, entry<OrderBookImbalanceTop1>("OrderBookImbalanceTop1", {}))

#include "indicators/microstructure/order_book_imbalance_top_n.hpp"
TOLVANE_ROW(microstructure, entry<OrderBookImbalanceTopN>("OrderBookImbalanceTopN", {Param::Count}, {3}))

#include "indicators/microstructure/order_flow_imbalance.hpp"
TOLVANE_ROW(microstructure, entry<OrderFlowImbalance>("OrderFlowImbalance", {Param::Count}, {10}))

#include "indicators/microstructure/pin.hpp"
TOLVANE_ROW(microstructure, entry<Pin>("Pin", {Param::Count}, {50}))

#include "indicators/microstructure/quoted_spread.hpp"
TOLVANE_ROW(microstructure, entry<QuotedSpread>("QuotedSpread", {}))

#include "indicators/microstructure/realized_spread.hpp"
TOLVANE_ROW(microstructure, entry<RealizedSpread>("RealizedSpread", {Param::Count}, {5}))

#include "indicators/microstructure/roll_measure.hpp"
TOLVANE_ROW(microstructure, entry<RollMeasure>("RollMeasure", {Param::Count}, {50}))

#include "indicators/microstructure/signed_volume.hpp"
TOLVANE_ROW(microstructure, entry<SignedVolume>("SignedVolume", {}))

#include "indicators/microstructure/trade_imbalance.hpp"
TOLVANE_ROW(microstructure, entry<TradeImbalance>("TradeImbalance", {Param::Count}, {50}))

#include "indicators/microstructure/trade_sign_autocorrelation.hpp"
TOLVANE_ROW(microstructure, entry<TradeSignAutocorrelation>("TradeSignAutocorrelation", {Param::Count}, {50}))

#include "indicators/microstructure/vpin.hpp"
TOLVANE_ROW(microstructure, entry<Vpin>("Vpin", {Param::Real, Param::Count}, {50, 50}))

TOLVANE_TABLE_END(microstructure)
