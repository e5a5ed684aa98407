// Registry table: moving averages and price transforms.
#include "registry_table.hpp"

// Each row between this line and the matching table end pairs the indicator's header include with
// an entry giving the class, its registry name, one parameter kind per argument of its make, and
// default values in the same order; the rows run in alphabetical order of name, and the price
// transforms take no parameters and list no defaults. The defaults pass the shown make checks:
// Kama {10, 2, 30} gives n = 10, fast = 2 and slow = 30, so fast < slow holds; Jma {7, 50, 2}
// gives phase 50 and power 2, which lies in 1..=4; and T3's 0.7 lies in [0.0, 1.0].
TOLVANE_TABLE_BEGIN(moving_averages)

#include "indicators/moving_averages/adaptive_laguerre_filter.hpp"
TOLVANE_ROW(moving_averages, entry<AdaptiveLaguerreFilter>("AdaptiveLaguerreFilter", {Param::Count}, {14}))

#include "indicators/moving_averages/alma.hpp"
TOLVANE_ROW(moving_averages, entry<Alma>("Alma", {Param::Count, Param::Real, Param::Real}, {9, 0.85, 6}))

#include "indicators/moving_averages/avg_price.hpp"
TOLVANE_ROW(moving_averages, entry<AvgPrice>("AvgPrice", {}))

#include "indicators/moving_averages/dema.hpp"
TOLVANE_ROW(moving_averages, entry<Dema>("Dema", {Param::Count}, {14}))

#include "indicators/moving_averages/ehma.hpp"
TOLVANE_ROW(moving_averages, entry<Ehma>("Ehma", {Param::Count}, {14}))

#include "indicators/moving_averages/ema.hpp"
TOLVANE_ROW(moving_averages, entry<Ema>("Ema", {Param::Count}, {14}))

#include "indicators/moving_averages/evwma.hpp"
TOLVANE_ROW(moving_averages, entry<Evwma>("Evwma", {Param::Count}, {14}))

#include "indicators/moving_averages/frama.hpp"
TOLVANE_ROW(moving_averages, entry<Frama>("Frama", {Param::Count}, {16}))

#include "indicators/moving_averages/generalized_dema.hpp"
TOLVANE_ROW(moving_averages,
            entry<GeneralizedDema>("GeneralizedDema", {Param::Count, Param::Real}, {14, 0.7}))

#include "indicators/moving_averages/geometric_ma.hpp"
TOLVANE_ROW(moving_averages, entry<GeometricMa>("GeometricMa", {Param::Count}, {14}))

#include "indicators/moving_averages/hma.hpp"
TOLVANE_ROW(moving_averages, entry<Hma>("Hma", {Param::Count}, {14}))

#include "indicators/moving_averages/holt_winters.hpp"
TOLVANE_ROW(moving_averages, entry<HoltWinters>("HoltWinters", {Param::Real, Param::Real}, {0.3, 0.1}))

#include "indicators/moving_averages/jma.hpp"
TOLVANE_ROW(moving_averages, entry<Jma>("Jma", {Param::Count, Param::Real, Param::U32}, {7, 50, 2}))

#include "indicators/moving_averages/kama.hpp"
TOLVANE_ROW(moving_averages, entry<Kama>("Kama", {Param::Count, Param::Count, Param::Count}, {10, 2, 30}))

#include "indicators/moving_averages/ma_envelope.hpp"
TOLVANE_ROW(moving_averages, entry<MaEnvelope>("MaEnvelope", {Param::Count, Param::Real}, {20, 0.025}))

#include "indicators/moving_averages/mcginley_dynamic.hpp"
TOLVANE_ROW(moving_averages, entry<McGinleyDynamic>("McGinleyDynamic", {Param::Count}, {14}))

#include "indicators/moving_averages/median_ma.hpp"
TOLVANE_ROW(moving_averages, entry<MedianMa>("MedianMa", {Param::Count}, {14}))

#include "indicators/moving_averages/median_price.hpp"
TOLVANE_ROW(moving_averages, entry<MedianPrice>("MedianPrice", {}))

#include "indicators/moving_averages/mid_point.hpp"
TOLVANE_ROW(moving_averages, entry<MidPoint>("MidPoint", {Param::Count}, {14}))

#include "indicators/moving_averages/mid_price.hpp"
TOLVANE_ROW(moving_averages, entry<MidPrice>("MidPrice", {Param::Count}, {14}))

#include "indicators/moving_averages/sine_weighted_ma.hpp"
TOLVANE_ROW(moving_averages, entry<SineWeightedMa>("SineWeightedMa", {Param::Count}, {14}))

#include "indicators/moving_averages/sma.hpp"
TOLVANE_ROW(moving_averages, entry<Sma>("Sma", {Param::Count}, {14}))

#include "indicators/moving_averages/smma.hpp"
TOLVANE_ROW(moving_averages, entry<Smma>("Smma", {Param::Count}, {14}))

#include "indicators/moving_averages/t3.hpp"
TOLVANE_ROW(moving_averages, entry<T3>("T3", {Param::Count, Param::Real}, {5, 0.7}))

#include "indicators/moving_averages/tema.hpp"
TOLVANE_ROW(moving_averages, entry<Tema>("Tema", {Param::Count}, {14}))

#include "indicators/moving_averages/trima.hpp"
TOLVANE_ROW(moving_averages, entry<Trima>("Trima", {Param::Count}, {14}))

#include "indicators/moving_averages/typical_price.hpp"
TOLVANE_ROW(moving_averages, entry<TypicalPrice>("TypicalPrice", {}))

#include "indicators/moving_averages/vidya.hpp"
TOLVANE_ROW(moving_averages, entry<Vidya>("Vidya", {Param::Count, Param::Count}, {14, 9}))

#include "indicators/moving_averages/vwma.hpp"
TOLVANE_ROW(moving_averages, entry<Vwma>("Vwma", {Param::Count}, {14}))

#include "indicators/moving_averages/weighted_close.hpp"
TOLVANE_ROW(moving_averages, entry<WeightedClose>("WeightedClose", {}))

#include "indicators/moving_averages/wma.hpp"
TOLVANE_ROW(moving_averages, entry<Wma>("Wma", {Param::Count}, {14}))

#include "indicators/moving_averages/zlema.hpp"
TOLVANE_ROW(moving_averages, entry<Zlema>("Zlema", {Param::Count}, {14}))

TOLVANE_TABLE_END(moving_averages)
