// Reference-series (pairs) indicators: the members that the generic property suite runs over.
#include "properties/members.hpp"

namespace tolvane::test {

namespace {

// The members that take logarithms refuse a pair whose close is zero or negative.
constexpr Exceptions kPositivePairs{.non_positive_close = NonPositiveClose::Rejected};
constexpr double kTiny = kSmallestPositive;
const std::vector<std::string> kRatioFields{"ratio", "ratio_ma", "ratio_rsi"};

}  // namespace

std::span<const Member> pairs_members() {
    static const Member members[] = {
        {"Alpha", {20, 0.01}, 20, {}, {2, 0.0}},
        {"Beta", {20}, 20, {}, {2}},
        {"BetaNeutralSpread", {20}, 20, {}, {2}},
        {"Cointegration", {30, 1}, 30, {"hedge_ratio", "spread", "adf_stat"}, {6, 1}},
        {"DistanceSsd", {20}, 20, {}, {2}},
        {"GrangerCausality", {30, 2}, 30, {}, {5, 1}},
        {"HasbrouckInformationShare", {20}, 21, {}, {2}},
        {"InformationRatio", {20}, 20, {}, {2}},
        {"KalmanHedgeRatio", {0.0001, 0.001}, 1, {"hedge_ratio", "intercept", "spread"}, {kTiny, kTiny}},
        {"KendallTau", {20}, 20, {}, {2}},
        {"LeadLagCrossCorrelation", {20, 5}, 30, {"correlation"}, {2, 1}},
        {"OuHalfLife", {20}, 20, {}, {3}},
        {"PairSpreadZScore", {30, 20}, 49, {}, {2, 2}, kPositivePairs},
        {"PairwiseBeta", {20}, 21, {}, {2}, kPositivePairs},
        {"PearsonCorrelation", {20}, 20, {}, {2}},
        // The moving average is the longer wait, then the RSI.
        {"RelativeStrengthAB", {20, 14}, 20, kRatioFields, {1, 1}},
        {"RelativeStrengthAB", {5, 14}, 15, kRatioFields, {1, 1}},
        {"RollingCorrelation", {20}, 21, {}, {2}},
        {"RollingCovariance", {20}, 21, {}, {2}},
        {"SpearmanCorrelation", {20}, 20, {}, {2}},
        {"SpreadAr1Coefficient", {20}, 20, {}, {3}},
        {"SpreadBollingerBands", {20, 2}, 20, {"middle", "upper", "lower", "percent_b"}, {2, kTiny}},
        {"SpreadHurst", {32}, 32, {}, {8}},
        {"TreynorRatio", {20, 0.01}, 20, {}, {2, 0.0}},
        {"VarianceRatio", {40, 4}, 40, {}, {4, 2}},
    };
    return members;
}

}  // namespace tolvane::test
