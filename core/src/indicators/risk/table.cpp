// Registry table: performance and risk ratios.
#include "registry_table.hpp"

TOLVANE_TABLE_BEGIN(risk)

#include "indicators/risk/average_drawdown.hpp"
TOLVANE_ROW(risk, entry<AverageDrawdown>("AverageDrawdown", {Param::Count}))

#include "indicators/risk/burke_ratio.hpp"
TOLVANE_ROW(risk, entry<BurkeRatio>("BurkeRatio", {Param::Count}))

#include "indicators/risk/calmar_ratio.hpp"
TOLVANE_ROW(risk, entry<CalmarRatio>("CalmarRatio", {Param::Count}))

#include "indicators/risk/common_sense_ratio.hpp"
TOLVANE_ROW(risk, entry<CommonSenseRatio>("CommonSenseRatio", {Param::Count}))

#include "indicators/risk/conditional_value_at_risk.hpp"
TOLVANE_ROW(risk, entry<ConditionalValueAtRisk>("ConditionalValueAtRisk", {Param::Count, Param::Real}))

#include "indicators/risk/expectancy.hpp"
TOLVANE_ROW(risk, entry<Expectancy>("Expectancy", {Param::Count}))

#include "indicators/risk/gain_loss_ratio.hpp"
TOLVANE_ROW(risk, entry<GainLossRatio>("GainLossRatio", {Param::Count}))

#include "indicators/risk/gain_to_pain_ratio.hpp"
TOLVANE_ROW(risk, entry<GainToPainRatio>("GainToPainRatio", {Param::Count}))

#include "indicators/risk/k_ratio.hpp"
TOLVANE_ROW(risk, entry<KRatio>("KRatio", {Param::Count}))

#include "indicators/risk/kelly_criterion.hpp"
TOLVANE_ROW(risk, entry<KellyCriterion>("KellyCriterion", {Param::Count}))

#include "indicators/risk/m2_measure.hpp"
TOLVANE_ROW(risk, entry<M2Measure>("M2Measure", {Param::Count, Param::Real, Param::Real}))

#include "indicators/risk/martin_ratio.hpp"
TOLVANE_ROW(risk, entry<MartinRatio>("MartinRatio", {Param::Count}))

#include "indicators/risk/max_drawdown.hpp"
TOLVANE_ROW(risk, entry<MaxDrawdown>("MaxDrawdown", {Param::Count}))

#include "indicators/risk/omega_ratio.hpp"
TOLVANE_ROW(risk, entry<OmegaRatio>("OmegaRatio", {Param::Count, Param::Real}))

#include "indicators/risk/pain_index.hpp"
TOLVANE_ROW(risk, entry<PainIndex>("PainIndex", {Param::Count}))

#include "indicators/risk/profit_factor.hpp"
TOLVANE_ROW(risk, entry<ProfitFactor>("ProfitFactor", {Param::Count}))

#include "indicators/risk/recovery_factor.hpp"
TOLVANE_ROW(risk, entry<RecoveryFactor>("RecoveryFactor", {}))

#include "indicators/risk/sharpe_ratio.hpp"
TOLVANE_ROW(risk, entry<SharpeRatio>("SharpeRatio", {Param::Count, Param::Real}))

#include "indicators/risk/sortino_ratio.hpp"
TOLVANE_ROW(risk, entry<SortinoRatio>("SortinoRatio", {Param::Count, Param::Real}))

#include "indicators/risk/sterling_ratio.hpp"
TOLVANE_ROW(risk, entry<SterlingRatio>("SterlingRatio", {Param::Count}))

#include "indicators/risk/tail_ratio.hpp"
TOLVANE_ROW(risk, entry<TailRatio>("TailRatio", {Param::Count}))

#include "indicators/risk/upside_potential_ratio.hpp"
TOLVANE_ROW(risk, entry<UpsidePotentialRatio>("UpsidePotentialRatio", {Param::Count, Param::Real}))

#include "indicators/risk/value_at_risk.hpp"
TOLVANE_ROW(risk, entry<ValueAtRisk>("ValueAtRisk", {Param::Count, Param::Real}))

#include "indicators/risk/win_rate.hpp"
TOLVANE_ROW(risk, entry<WinRate>("WinRate", {Param::Count}))

TOLVANE_TABLE_END(risk)
