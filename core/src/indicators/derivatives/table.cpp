// Registry table: funding and open-interest indicators.
#include "registry_table.hpp"

TOLVANE_TABLE_BEGIN(derivatives)

TOLVANE_ROW(derivatives, pending("CalendarSpread", {}, 4))
TOLVANE_ROW(derivatives, pending("EstimatedLeverageRatio", {}, 4))
TOLVANE_ROW(derivatives, pending("FundingBasis", {}, 4))
TOLVANE_ROW(derivatives, pending("FundingImpliedApr", {Param::Real}, 4))
TOLVANE_ROW(derivatives, pending("FundingRate", {}, 4))
TOLVANE_ROW(derivatives, pending("FundingRateMean", {Param::Count}, 4))
TOLVANE_ROW(derivatives, pending("FundingRateZScore", {Param::Count}, 4))
TOLVANE_ROW(derivatives, pending("LiquidationFeatures", {}, 4))
TOLVANE_ROW(derivatives, pending("LongShortRatio", {}, 4))
TOLVANE_ROW(derivatives, pending("OIPriceDivergence", {Param::Count}, 4))
TOLVANE_ROW(derivatives, pending("OIWeighted", {}, 4))
TOLVANE_ROW(derivatives, pending("OiToVolumeRatio", {}, 4))
TOLVANE_ROW(derivatives, pending("OpenInterestDelta", {}, 4))
TOLVANE_ROW(derivatives, pending("OpenInterestMomentum", {Param::Count}, 4))
TOLVANE_ROW(derivatives, pending("PerpetualPremiumIndex", {}, 4))
TOLVANE_ROW(derivatives, pending("TakerBuySellRatio", {}, 4))
TOLVANE_ROW(derivatives, pending("TermStructureBasis", {}, 4))

TOLVANE_TABLE_END(derivatives)
