// Registry table: trend, direction and trailing stops.
#include "registry_table.hpp"

// Every row below includes its indicator's header just before naming it, then gives parameter
// kinds and defaults. For the rows whose headers are shown, these line up in order with the
// arguments of `make`. SarExt's eight Reals are start, offset, then the long and the short init,
// step and max. Its defaults of 0 and 0 open long at the first bar's low and put a reversal's SAR
// on the old extreme point. RegimeLabel's 20 and 50 pass its checks that vol_period and lookback
// are at least 2.
TOLVANE_TABLE_BEGIN(trend)

#include "indicators/trend/adx.hpp"
TOLVANE_ROW(trend, entry<Adx>("Adx", {Param::Count}, {14}))

#include "indicators/trend/adxr.hpp"
TOLVANE_ROW(trend, entry<Adxr>("Adxr", {Param::Count}, {14}))

#include "indicators/trend/alligator.hpp"
TOLVANE_ROW(trend, entry<Alligator>("Alligator", {Param::Count, Param::Count, Param::Count}, {13, 8, 5}))

#include "indicators/trend/aroon.hpp"
TOLVANE_ROW(trend, entry<Aroon>("Aroon", {Param::Count}, {14}))

#include "indicators/trend/aroon_oscillator.hpp"
TOLVANE_ROW(trend, entry<AroonOscillator>("AroonOscillator", {Param::Count}, {14}))

#include "indicators/trend/atr_ratchet.hpp"
TOLVANE_ROW(trend, entry<AtrRatchet>("AtrRatchet", {Param::Count, Param::Real, Param::Real}, {14, 2, 0.05}))

#include "indicators/trend/atr_trailing_stop.hpp"
TOLVANE_ROW(trend, entry<AtrTrailingStop>("AtrTrailingStop", {Param::Count, Param::Real}, {14, 3}))

#include "indicators/trend/chande_kroll_stop.hpp"
TOLVANE_ROW(trend,
            entry<ChandeKrollStop>("ChandeKrollStop", {Param::Count, Param::Real, Param::Count}, {10, 1, 9}))

#include "indicators/trend/chandelier_exit.hpp"
TOLVANE_ROW(trend, entry<ChandelierExit>("ChandelierExit", {Param::Count, Param::Real}, {22, 3}))

#include "indicators/trend/choppiness_index.hpp"
TOLVANE_ROW(trend, entry<ChoppinessIndex>("ChoppinessIndex", {Param::Count}, {14}))

#include "indicators/trend/correlation_trend_indicator.hpp"
TOLVANE_ROW(trend, entry<CorrelationTrendIndicator>("CorrelationTrendIndicator", {Param::Count}, {20}))

#include "indicators/trend/donchian_stop.hpp"
TOLVANE_ROW(trend, entry<DonchianStop>("DonchianStop", {Param::Count}, {20}))

#include "indicators/trend/dx.hpp"
TOLVANE_ROW(trend, entry<Dx>("Dx", {Param::Count}, {14}))

#include "indicators/trend/elder_safe_zone.hpp"
TOLVANE_ROW(trend, entry<ElderSafeZone>("ElderSafeZone", {Param::Count, Param::Real}, {10, 2}))

#include "indicators/trend/gator_oscillator.hpp"
TOLVANE_ROW(trend,
            entry<GatorOscillator>("GatorOscillator", {Param::Count, Param::Count, Param::Count}, {13, 8, 5}))

#include "indicators/trend/hi_lo_activator.hpp"
TOLVANE_ROW(trend, entry<HiLoActivator>("HiLoActivator", {Param::Count}, {3}))

#include "indicators/trend/kase_dev_stop.hpp"
TOLVANE_ROW(trend, entry<KaseDevStop>("KaseDevStop", {Param::Count, Param::Real}, {10, 2}))

#include "indicators/trend/minus_di.hpp"
TOLVANE_ROW(trend, entry<MinusDi>("MinusDi", {Param::Count}, {14}))

#include "indicators/trend/minus_dm.hpp"
TOLVANE_ROW(trend, entry<MinusDm>("MinusDm", {Param::Count}, {14}))

#include "indicators/trend/modified_ma_stop.hpp"
TOLVANE_ROW(trend, entry<ModifiedMaStop>("ModifiedMaStop", {Param::Count}, {14}))

#include "indicators/trend/nrtr.hpp"
TOLVANE_ROW(trend, entry<Nrtr>("Nrtr", {Param::Real}, {2}))

#include "indicators/trend/percentage_trailing_stop.hpp"
TOLVANE_ROW(trend, entry<PercentageTrailingStop>("PercentageTrailingStop", {Param::Real}, {5}))

#include "indicators/trend/pivot_reversal.hpp"
TOLVANE_ROW(trend, entry<PivotReversal>("PivotReversal", {Param::Count, Param::Count}, {4, 2}))

#include "indicators/trend/plus_di.hpp"
TOLVANE_ROW(trend, entry<PlusDi>("PlusDi", {Param::Count}, {14}))

#include "indicators/trend/plus_dm.hpp"
TOLVANE_ROW(trend, entry<PlusDm>("PlusDm", {Param::Count}, {14}))

#include "indicators/trend/polarized_fractal_efficiency.hpp"
TOLVANE_ROW(trend, entry<PolarizedFractalEfficiency>("PolarizedFractalEfficiency",
                                                     {Param::Count, Param::Count}, {10, 5}))

#include "indicators/trend/psar.hpp"
TOLVANE_ROW(trend, entry<Psar>("Psar", {Param::Real, Param::Real, Param::Real}, {0.02, 0.02, 0.2}))

#include "indicators/trend/regime_label.hpp"
TOLVANE_ROW(trend, entry<RegimeLabel>("RegimeLabel", {Param::Count, Param::Count}, {20, 50}))

#include "indicators/trend/renko_trailing_stop.hpp"
TOLVANE_ROW(trend, entry<RenkoTrailingStop>("RenkoTrailingStop", {Param::Real}, {2}))

#include "indicators/trend/rwi.hpp"
TOLVANE_ROW(trend, entry<Rwi>("Rwi", {Param::Count}, {14}))

#include "indicators/trend/sar_ext.hpp"
TOLVANE_ROW(trend, entry<SarExt>("SarExt",
                                 {Param::Real, Param::Real, Param::Real, Param::Real, Param::Real,
                                  Param::Real, Param::Real, Param::Real},
                                 {0, 0, 0.02, 0.02, 0.2, 0.02, 0.02, 0.2}))

#include "indicators/trend/step_trailing_stop.hpp"
TOLVANE_ROW(trend, entry<StepTrailingStop>("StepTrailingStop", {Param::Real}, {1}))

#include "indicators/trend/super_trend.hpp"
TOLVANE_ROW(trend, entry<SuperTrend>("SuperTrend", {Param::Count, Param::Real}, {10, 3}))

#include "indicators/trend/three_line_break.hpp"
TOLVANE_ROW(trend, entry<ThreeLineBreak>("ThreeLineBreak", {Param::Count}, {3}))

#include "indicators/trend/time_based_stop.hpp"
TOLVANE_ROW(trend, entry<TimeBasedStop>("TimeBasedStop", {Param::Count}, {20}))

#include "indicators/trend/trend_label.hpp"
TOLVANE_ROW(trend, entry<TrendLabel>("TrendLabel", {Param::Count}, {20}))

#include "indicators/trend/trend_strength_index.hpp"
TOLVANE_ROW(trend, entry<TrendStrengthIndex>("TrendStrengthIndex", {Param::Count}, {14}))

#include "indicators/trend/ttm_trend.hpp"
TOLVANE_ROW(trend, entry<TtmTrend>("TtmTrend", {Param::Count}, {6}))

#include "indicators/trend/vertical_horizontal_filter.hpp"
TOLVANE_ROW(trend, entry<VerticalHorizontalFilter>("VerticalHorizontalFilter", {Param::Count}, {28}))

#include "indicators/trend/volty_stop.hpp"
TOLVANE_ROW(trend, entry<VoltyStop>("VoltyStop", {Param::Count, Param::Real}, {14, 2}))

#include "indicators/trend/vortex.hpp"
TOLVANE_ROW(trend, entry<Vortex>("Vortex", {Param::Count}, {14}))

#include "indicators/trend/yoyo_exit.hpp"
TOLVANE_ROW(trend, entry<YoyoExit>("YoyoExit", {Param::Count, Param::Real}, {14, 2}))

#include "indicators/trend/zig_zag.hpp"
TOLVANE_ROW(trend, entry<ZigZag>("ZigZag", {Param::Real}, {0.02}))

TOLVANE_TABLE_END(trend)
