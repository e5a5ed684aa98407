// Registry table: funding and open-interest indicators.
#include "registry_table.hpp"

namespace tolvane {

namespace {

constexpr RegistryRow kRows[] = {
    pending("CalendarSpread", {}, 4),
    pending("EstimatedLeverageRatio", {}, 4),
    pending("FundingBasis", {}, 4),
    pending("FundingImpliedApr", {Param::Real}, 4),
    pending("FundingRate", {}, 4),
    pending("FundingRateMean", {Param::Count}, 4),
    pending("FundingRateZScore", {Param::Count}, 4),
    pending("LiquidationFeatures", {}, 4),
    pending("LongShortRatio", {}, 4),
    pending("OIPriceDivergence", {Param::Count}, 4),
    pending("OIWeighted", {}, 4),
    pending("OiToVolumeRatio", {}, 4),
    pending("OpenInterestDelta", {}, 4),
    pending("OpenInterestMomentum", {Param::Count}, 4),
    pending("PerpetualPremiumIndex", {}, 4),
    pending("TakerBuySellRatio", {}, 4),
    pending("TermStructureBasis", {}, 4),
};

}  // namespace

std::span<const RegistryRow> derivatives_rows() {
    return kRows;
}

}  // namespace tolvane
