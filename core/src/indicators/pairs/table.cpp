// Registry table: reference-series (pairs) indicators.
#include "registry_table.hpp"

namespace tolvane {

namespace {

constexpr RegistryRow kRows[] = {
    pending("Alpha", {Param::Count, Param::Real}),
    pending("Beta", {Param::Count}),
    pending("BetaNeutralSpread", {Param::Count}),
    pending("Cointegration", {Param::Count, Param::Count}),
    pending("DistanceSsd", {Param::Count}),
    pending("GrangerCausality", {Param::Count, Param::Count}),
    pending("HasbrouckInformationShare", {Param::Count}),
    pending("InformationRatio", {Param::Count}),
    pending("KalmanHedgeRatio", {Param::Real, Param::Real}),
    pending("KendallTau", {Param::Count}),
    pending("LeadLagCrossCorrelation", {Param::Count, Param::Count}),
    pending("OuHalfLife", {Param::Count}),
    pending("PairSpreadZScore", {Param::Count, Param::Count}),
    pending("PairwiseBeta", {Param::Count}),
    pending("PearsonCorrelation", {Param::Count}),
    pending("RelativeStrengthAB", {Param::Count, Param::Count}),
    pending("RollingCorrelation", {Param::Count}),
    pending("RollingCovariance", {Param::Count}),
    pending("SpearmanCorrelation", {Param::Count}),
    pending("SpreadAr1Coefficient", {Param::Count}),
    pending("SpreadBollingerBands", {Param::Count, Param::Real}),
    pending("SpreadHurst", {Param::Count}),
    pending("TreynorRatio", {Param::Count, Param::Real}),
    pending("VarianceRatio", {Param::Count, Param::Count}),
};

}  // namespace

std::span<const RegistryRow> pairs_rows() {
    return kRows;
}

}  // namespace tolvane
