// Registry table: performance and risk ratios.
#include "registry_table.hpp"

// Each row below includes its member's header just before the row that names the type, and every
// row sits between this line and the matching TOLVANE_TABLE_END with the same risk tag. A row
// gives the member's name, its parameter kinds and one value per kind, and those values meet the
// checks in each member's make. For example, 20 clears KRatio's period floor of 3, 0.95 lies
// strictly inside (0, 1) as check_confidence requires, and 0.02 is the finite, non-negative
// benchmark_stddev that M2Measure accepts. RecoveryFactor's row lists no parameters because its
// make takes none.
TOLVANE_TABLE_BEGIN(risk)

#include "indicators/risk/average_drawdown.hpp"
TOLVANE_ROW(risk, entry<AverageDrawdown>("AverageDrawdown", {Param::Count}, {20}))

#include "indicators/risk/burke_ratio.hpp"
TOLVANE_ROW(risk, entry<BurkeRatio>("BurkeRatio", {Param::Count}, {20}))

#include "indicators/risk/calmar_ratio.hpp"
TOLVANE_ROW(risk, entry<CalmarRatio>("CalmarRatio", {Param::Count}, {20}))

#include "indicators/risk/common_sense_ratio.hpp"
TOLVANE_ROW(risk, entry<CommonSenseRatio>("CommonSenseRatio", {Param::Count}, {20}))

#include "indicators/risk/conditional_value_at_risk.hpp"
TOLVANE_ROW(risk,
            entry<ConditionalValueAtRisk>("ConditionalValueAtRisk", {Param::Count, Param::Real}, {20, 0.95}))

#include "indicators/risk/expectancy.hpp"
TOLVANE_ROW(risk, entry<Expectancy>("Expectancy", {Param::Count}, {20}))

#include "indicators/risk/gain_loss_ratio.hpp"
TOLVANE_ROW(risk, entry<GainLossRatio>("GainLossRatio", {Param::Count}, {20}))

#include "indicators/risk/gain_to_pain_ratio.hpp"
TOLVANE_ROW(risk, entry<GainToPainRatio>("GainToPainRatio", {Param::Count}, {20}))

#include "indicators/risk/k_ratio.hpp"
TOLVANE_ROW(risk, entry<KRatio>("KRatio", {Param::Count}, {20}))

#include "indicators/risk/kelly_criterion.hpp"
TOLVANE_ROW(risk, entry<KellyCriterion>("KellyCriterion", {Param::Count}, {20}))

#include "indicators/risk/m2_measure.hpp"
TOLVANE_ROW(risk, entry<M2Measure>("M2Measure", {Param::Count, Param::Real, Param::Real}, {20, 0.0, 0.02}))

#include "indicators/risk/martin_ratio.hpp"
TOLVANE_ROW(risk, entry<MartinRatio>("MartinRatio", {Param::Count}, {20}))

#include "indicators/risk/max_drawdown.hpp"
TOLVANE_ROW(risk, entry<MaxDrawdown>("MaxDrawdown", {Param::Count}, {20}))

#include "indicators/risk/omega_ratio.hpp"
TOLVANE_ROW(risk, entry<OmegaRatio>("OmegaRatio", {Param::Count, Param::Real}, {20, 0.0}))

#include "indicators/risk/pain_index.hpp"
TOLVANE_ROW(risk, entry<PainIndex>("PainIndex", {Param::Count}, {20}))

#include "indicators/risk/profit_factor.hpp"
TOLVANE_ROW(risk, entry<ProfitFactor>("ProfitFactor", {Param::Count}, {20}))

#include "indicators/risk/recovery_factor.hpp"
TOLVANE_ROW(risk, entry<RecoveryFactor>("RecoveryFactor", {}))

#include "indicators/risk/sharpe_ratio.hpp"
TOLVANE_ROW(risk, entry<SharpeRatio>("SharpeRatio", {Param::Count, Param::Real}, {20, 0.0}))

#include "indicators/risk/sortino_ratio.hpp"
TOLVANE_ROW(risk, entry<SortinoRatio>("SortinoRatio", {Param::Count, Param::Real}, {20, 0.0}))

#include "indicators/risk/sterling_ratio.hpp"
TOLVANE_ROW(risk, entry<SterlingRatio>("SterlingRatio", {Param::Count}, {20}))

#include "indicators/risk/tail_ratio.hpp"
TOLVANE_ROW(risk, entry<TailRatio>("TailRatio", {Param::Count}, {20}))

#include "indicators/risk/upside_potential_ratio.hpp"
TOLVANE_ROW(risk, entry<UpsidePotentialRatio>("UpsidePotentialRatio", {Param::Count, Param::Real}, {20, 0.0}))

#include "indicators/risk/value_at_risk.hpp"
TOLVANE_ROW(risk, entry<ValueAtRisk>("ValueAtRisk", {Param::Count, Param::Real}, {20, 0.95}))

#include "indicators/risk/win_rate.hpp"
TOLVANE_ROW(risk, entry<WinRate>("WinRate", {Param::Count}, {20}))

TOLVANE_TABLE_END(risk)
