// Registry table: reference-series (pairs) indicators.
#include "registry_table.hpp"

TOLVANE_TABLE_BEGIN(pairs)

#include "indicators/pairs/alpha.hpp"
TOLVANE_ROW(pairs, entry<Alpha>("Alpha", {Param::Count, Param::Real}))

#include "indicators/pairs/beta.hpp"
TOLVANE_ROW(pairs, entry<Beta>("Beta", {Param::Count}))

#include "indicators/pairs/beta_neutral_spread.hpp"
TOLVANE_ROW(pairs, entry<BetaNeutralSpread>("BetaNeutralSpread", {Param::Count}))

TOLVANE_ROW(pairs, pending("Cointegration", {Param::Count, Param::Count}))
TOLVANE_ROW(pairs, pending("DistanceSsd", {Param::Count}))
TOLVANE_ROW(pairs, pending("GrangerCausality", {Param::Count, Param::Count}))
TOLVANE_ROW(pairs, pending("HasbrouckInformationShare", {Param::Count}))
TOLVANE_ROW(pairs, pending("InformationRatio", {Param::Count}))
TOLVANE_ROW(pairs, pending("KalmanHedgeRatio", {Param::Real, Param::Real}))
TOLVANE_ROW(pairs, pending("KendallTau", {Param::Count}))
TOLVANE_ROW(pairs, pending("LeadLagCrossCorrelation", {Param::Count, Param::Count}))
TOLVANE_ROW(pairs, pending("OuHalfLife", {Param::Count}))
TOLVANE_ROW(pairs, pending("PairSpreadZScore", {Param::Count, Param::Count}))

#include "indicators/pairs/pairwise_beta.hpp"
TOLVANE_ROW(pairs, entry<PairwiseBeta>("PairwiseBeta", {Param::Count}))

#include "indicators/pairs/pearson_correlation.hpp"
TOLVANE_ROW(pairs, entry<PearsonCorrelation>("PearsonCorrelation", {Param::Count}))

TOLVANE_ROW(pairs, pending("RelativeStrengthAB", {Param::Count, Param::Count}))

#include "indicators/pairs/rolling_correlation.hpp"
TOLVANE_ROW(pairs, entry<RollingCorrelation>("RollingCorrelation", {Param::Count}))

#include "indicators/pairs/rolling_covariance.hpp"
TOLVANE_ROW(pairs, entry<RollingCovariance>("RollingCovariance", {Param::Count}))

TOLVANE_ROW(pairs, pending("SpearmanCorrelation", {Param::Count}))
TOLVANE_ROW(pairs, pending("SpreadAr1Coefficient", {Param::Count}))
TOLVANE_ROW(pairs, pending("SpreadBollingerBands", {Param::Count, Param::Real}))
TOLVANE_ROW(pairs, pending("SpreadHurst", {Param::Count}))

#include "indicators/pairs/treynor_ratio.hpp"
TOLVANE_ROW(pairs, entry<TreynorRatio>("TreynorRatio", {Param::Count, Param::Real}))

TOLVANE_ROW(pairs, pending("VarianceRatio", {Param::Count, Param::Count}))

TOLVANE_TABLE_END(pairs)
