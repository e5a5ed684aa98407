// Registry table: reference-series (pairs) indicators.
#include "registry_table.hpp"

// Each row between this and TOLVANE_TABLE_END(pairs) registers one type with its name, its
// parameter kinds and one default per kind, and the type's header is included just above its row.
// Where make is shown, the defaults follow its argument order and must pass its checks.
// VarianceRatio's {40, 4} meets n >= q + 2, since 40 >= 6. SpreadHurst's 32 meets period >= 8 and
// gives lags 1 to 8. PairSpreadZScore's {60, 20} first spreads at pair 60 and first answers at
// pair 60 + 20 - 1 = 79.
TOLVANE_TABLE_BEGIN(pairs)

#include "indicators/pairs/alpha.hpp"
TOLVANE_ROW(pairs, entry<Alpha>("Alpha", {Param::Count, Param::Real}, {20, 0.01}))

#include "indicators/pairs/beta.hpp"
TOLVANE_ROW(pairs, entry<Beta>("Beta", {Param::Count}, {20}))

#include "indicators/pairs/beta_neutral_spread.hpp"
TOLVANE_ROW(pairs, entry<BetaNeutralSpread>("BetaNeutralSpread", {Param::Count}, {20}))

#include "indicators/pairs/cointegration.hpp"
TOLVANE_ROW(pairs, entry<Cointegration>("Cointegration", {Param::Count, Param::Count}, {60, 1}))

#include "indicators/pairs/distance_ssd.hpp"
TOLVANE_ROW(pairs, entry<DistanceSsd>("DistanceSsd", {Param::Count}, {20}))

#include "indicators/pairs/granger_causality.hpp"
TOLVANE_ROW(pairs, entry<GrangerCausality>("GrangerCausality", {Param::Count, Param::Count}, {60, 2}))

#include "indicators/pairs/hasbrouck_information_share.hpp"
TOLVANE_ROW(pairs, entry<HasbrouckInformationShare>("HasbrouckInformationShare", {Param::Count}, {20}))

#include "indicators/pairs/information_ratio.hpp"
TOLVANE_ROW(pairs, entry<InformationRatio>("InformationRatio", {Param::Count}, {20}))

#include "indicators/pairs/kalman_hedge_ratio.hpp"
TOLVANE_ROW(pairs, entry<KalmanHedgeRatio>("KalmanHedgeRatio", {Param::Real, Param::Real}, {0.0001, 0.001}))

#include "indicators/pairs/kendall_tau.hpp"
TOLVANE_ROW(pairs, entry<KendallTau>("KendallTau", {Param::Count}, {20}))

#include "indicators/pairs/lead_lag_cross_correlation.hpp"
TOLVANE_ROW(pairs,
            entry<LeadLagCrossCorrelation>("LeadLagCrossCorrelation", {Param::Count, Param::Count}, {20, 5}))

#include "indicators/pairs/ou_half_life.hpp"
TOLVANE_ROW(pairs, entry<OuHalfLife>("OuHalfLife", {Param::Count}, {20}))

#include "indicators/pairs/pair_spread_z_score.hpp"
TOLVANE_ROW(pairs, entry<PairSpreadZScore>("PairSpreadZScore", {Param::Count, Param::Count}, {60, 20}))

#include "indicators/pairs/pairwise_beta.hpp"
TOLVANE_ROW(pairs, entry<PairwiseBeta>("PairwiseBeta", {Param::Count}, {20}))

#include "indicators/pairs/pearson_correlation.hpp"
TOLVANE_ROW(pairs, entry<PearsonCorrelation>("PearsonCorrelation", {Param::Count}, {20}))

#include "indicators/pairs/relative_strength_ab.hpp"
TOLVANE_ROW(pairs, entry<RelativeStrengthAB>("RelativeStrengthAB", {Param::Count, Param::Count}, {20, 14}))

#include "indicators/pairs/rolling_correlation.hpp"
TOLVANE_ROW(pairs, entry<RollingCorrelation>("RollingCorrelation", {Param::Count}, {20}))

#include "indicators/pairs/rolling_covariance.hpp"
TOLVANE_ROW(pairs, entry<RollingCovariance>("RollingCovariance", {Param::Count}, {20}))

#include "indicators/pairs/spearman_correlation.hpp"
TOLVANE_ROW(pairs, entry<SpearmanCorrelation>("SpearmanCorrelation", {Param::Count}, {20}))

#include "indicators/pairs/spread_ar1_coefficient.hpp"
TOLVANE_ROW(pairs, entry<SpreadAr1Coefficient>("SpreadAr1Coefficient", {Param::Count}, {20}))

#include "indicators/pairs/spread_bollinger_bands.hpp"
TOLVANE_ROW(pairs, entry<SpreadBollingerBands>("SpreadBollingerBands", {Param::Count, Param::Real}, {20, 2}))

#include "indicators/pairs/spread_hurst.hpp"
TOLVANE_ROW(pairs, entry<SpreadHurst>("SpreadHurst", {Param::Count}, {32}))

#include "indicators/pairs/treynor_ratio.hpp"
TOLVANE_ROW(pairs, entry<TreynorRatio>("TreynorRatio", {Param::Count, Param::Real}, {20, 0.01}))

#include "indicators/pairs/variance_ratio.hpp"
TOLVANE_ROW(pairs, entry<VarianceRatio>("VarianceRatio", {Param::Count, Param::Count}, {40, 4}))

TOLVANE_TABLE_END(pairs)
