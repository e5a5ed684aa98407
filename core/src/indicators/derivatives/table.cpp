// Registry table: funding and open-interest indicators.
#include "registry_table.hpp"

// Each row pairs a header with one entry: the quoted name the type is listed under, then the kinds
// of its make arguments and, in the same order, their defaults. An empty list marks a make that
// takes nothing. For OIPriceDivergence and OpenInterestMomentum, the default Count of 24 becomes a
// window of 24 + 1 = 25 readings, so their first value comes on the 25th tick. The
// LiquidationFeatures row and the ratio and basis rows built from ratios.hpp answer from the first
// tick, since their warmup is 1.
TOLVANE_TABLE_BEGIN(derivatives)

#include "indicators/derivatives/calendar_spread.hpp"
TOLVANE_ROW(derivatives, entry<CalendarSpread>("CalendarSpread", {}))

#include "indicators/derivatives/estimated_leverage_ratio.hpp"
TOLVANE_ROW(derivatives, entry<EstimatedLeverageRatio>("EstimatedLeverageRatio", {}))

#include "indicators/derivatives/funding_basis.hpp"
TOLVANE_ROW(derivatives, entry<FundingBasis>("FundingBasis", {}))

#include "indicators/derivatives/funding_implied_apr.hpp"
TOLVANE_ROW(derivatives, entry<FundingImpliedApr>("FundingImpliedApr", {Param::Real}, {1095}))

#include "indicators/derivatives/funding_rate.hpp"
TOLVANE_ROW(derivatives, entry<FundingRate>("FundingRate", {}))

#include "indicators/derivatives/funding_rate_mean.hpp"
TOLVANE_ROW(derivatives, entry<FundingRateMean>("FundingRateMean", {Param::Count}, {21}))

#include "indicators/derivatives/funding_rate_z_score.hpp"
TOLVANE_ROW(derivatives, entry<FundingRateZScore>("FundingRateZScore", {Param::Count}, {21}))

#include "indicators/derivatives/liquidation_features.hpp"
TOLVANE_ROW(derivatives, entry<LiquidationFeatures>("LiquidationFeatures", {}))

#include "indicators/derivatives/long_short_ratio.hpp"
TOLVANE_ROW(derivatives, entry<LongShortRatio>("LongShortRatio", {}))

#include "indicators/derivatives/oi_price_divergence.hpp"
TOLVANE_ROW(derivatives, entry<OIPriceDivergence>("OIPriceDivergence", {Param::Count}, {24}))

#include "indicators/derivatives/oi_weighted.hpp"
TOLVANE_ROW(derivatives, entry<OIWeighted>("OIWeighted", {}))

#include "indicators/derivatives/oi_to_volume_ratio.hpp"
TOLVANE_ROW(derivatives, entry<OiToVolumeRatio>("OiToVolumeRatio", {}))

#include "indicators/derivatives/open_interest_delta.hpp"
TOLVANE_ROW(derivatives, entry<OpenInterestDelta>("OpenInterestDelta", {}))

#include "indicators/derivatives/open_interest_momentum.hpp"
TOLVANE_ROW(derivatives, entry<OpenInterestMomentum>("OpenInterestMomentum", {Param::Count}, {24}))

#include "indicators/derivatives/perpetual_premium_index.hpp"
TOLVANE_ROW(derivatives, entry<PerpetualPremiumIndex>("PerpetualPremiumIndex", {}))

#include "indicators/derivatives/taker_buy_sell_ratio.hpp"
TOLVANE_ROW(derivatives, entry<TakerBuySellRatio>("TakerBuySellRatio", {}))

#include "indicators/derivatives/term_structure_basis.hpp"
TOLVANE_ROW(derivatives, entry<TermStructureBasis>("TermStructureBasis", {}))

TOLVANE_TABLE_END(derivatives)
