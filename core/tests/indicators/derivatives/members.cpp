// Funding and open-interest indicators: the members that the generic property suite runs over.
#include "properties/members.hpp"

namespace tolvane::test {

// Lists the derivatives indicators the generic property suite runs over, one row each: name,
// parameters, a count that matches the warm-up checked in the derivatives tests (24 gives 25 for
// both open-interest windows), output names for LiquidationFeatures' five fields, and a last list
// that lines up with the smallest values the constructor cases accept.
std::span<const Member> derivatives_members() {
    // Static, so the table is built once.
    static const Member members[] = {
        {"FundingRate", {}, 1, {}, {}},
        {"FundingImpliedApr", {1095}, 1, {}, {kSmallestPositive}},
        {"FundingRateMean", {21}, 21, {}, {1}},
        {"FundingRateZScore", {21}, 21, {}, {1}},
        {"FundingBasis", {}, 1, {}, {}},
        {"PerpetualPremiumIndex", {}, 1, {}, {}},
        {"TermStructureBasis", {}, 1, {}, {}},
        {"CalendarSpread", {}, 1, {}, {}},
        {"OpenInterestDelta", {}, 2, {}, {}},
        {"OpenInterestMomentum", {24}, 25, {}, {1}},
        {"OIPriceDivergence", {24}, 25, {}, {1}},
        {"OIWeighted", {}, 1, {}, {}},
        {"OiToVolumeRatio", {}, 1, {}, {}},
        {"LongShortRatio", {}, 1, {}, {}},
        {"EstimatedLeverageRatio", {}, 1, {}, {}},
        {"TakerBuySellRatio", {}, 1, {}, {}},
        {"LiquidationFeatures", {}, 1, {"long", "short", "net", "total", "imbalance"}, {}},
    };
    // The span stays valid after return because it points at static storage.
    return members;
}

}  // namespace tolvane::test
