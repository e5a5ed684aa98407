// Registry table: moving averages and price transforms.
#include "registry_table.hpp"

TOLVANE_TABLE_BEGIN(moving_averages)

#include "indicators/moving_averages/adaptive_laguerre_filter.hpp"
#include "indicators/moving_averages/ema.hpp"
#include "indicators/moving_averages/ema_chains.hpp"
#include "indicators/moving_averages/frama.hpp"
#include "indicators/moving_averages/geometric_ma.hpp"
#include "indicators/moving_averages/holt_winters.hpp"
#include "indicators/moving_averages/hull.hpp"
#include "indicators/moving_averages/jma.hpp"
#include "indicators/moving_averages/kama.hpp"
#include "indicators/moving_averages/ma_envelope.hpp"
#include "indicators/moving_averages/mcginley_dynamic.hpp"
#include "indicators/moving_averages/median_ma.hpp"
#include "indicators/moving_averages/mid_point.hpp"
#include "indicators/moving_averages/price_transforms.hpp"
#include "indicators/moving_averages/sma.hpp"
#include "indicators/moving_averages/smma.hpp"
#include "indicators/moving_averages/trima.hpp"
#include "indicators/moving_averages/vidya.hpp"
#include "indicators/moving_averages/volume_weighted_ma.hpp"
#include "indicators/moving_averages/weighted_windows.hpp"
#include "indicators/moving_averages/wma.hpp"
#include "indicators/moving_averages/zlema.hpp"

TOLVANE_ROW(moving_averages, entry<AdaptiveLaguerreFilter>("AdaptiveLaguerreFilter", {Param::Count}))
TOLVANE_ROW(moving_averages, entry<Alma>("Alma", {Param::Count, Param::Real, Param::Real}))
TOLVANE_ROW(moving_averages, entry<AvgPrice>("AvgPrice", {}))
TOLVANE_ROW(moving_averages, entry<Dema>("Dema", {Param::Count}))
TOLVANE_ROW(moving_averages, entry<Ehma>("Ehma", {Param::Count}))
TOLVANE_ROW(moving_averages, entry<Ema>("Ema", {Param::Count}))
TOLVANE_ROW(moving_averages, entry<Evwma>("Evwma", {Param::Count}))
TOLVANE_ROW(moving_averages, entry<Frama>("Frama", {Param::Count}))
TOLVANE_ROW(moving_averages, entry<GeneralizedDema>("GeneralizedDema", {Param::Count, Param::Real}))
TOLVANE_ROW(moving_averages, entry<GeometricMa>("GeometricMa", {Param::Count}))
TOLVANE_ROW(moving_averages, entry<Hma>("Hma", {Param::Count}))
TOLVANE_ROW(moving_averages, entry<HoltWinters>("HoltWinters", {Param::Real, Param::Real}))
TOLVANE_ROW(moving_averages, entry<Jma>("Jma", {Param::Count, Param::Real, Param::U32}))
TOLVANE_ROW(moving_averages, entry<Kama>("Kama", {Param::Count, Param::Count, Param::Count}))
TOLVANE_ROW(moving_averages, entry<MaEnvelope>("MaEnvelope", {Param::Count, Param::Real}))
TOLVANE_ROW(moving_averages, entry<McGinleyDynamic>("McGinleyDynamic", {Param::Count}))
TOLVANE_ROW(moving_averages, entry<MedianMa>("MedianMa", {Param::Count}))
TOLVANE_ROW(moving_averages, entry<MedianPrice>("MedianPrice", {}))
TOLVANE_ROW(moving_averages, entry<MidPoint>("MidPoint", {Param::Count}))
TOLVANE_ROW(moving_averages, entry<MidPrice>("MidPrice", {Param::Count}))
TOLVANE_ROW(moving_averages, entry<SineWeightedMa>("SineWeightedMa", {Param::Count}))
TOLVANE_ROW(moving_averages, entry<Sma>("Sma", {Param::Count}))
TOLVANE_ROW(moving_averages, entry<Smma>("Smma", {Param::Count}))
TOLVANE_ROW(moving_averages, entry<T3>("T3", {Param::Count, Param::Real}))
TOLVANE_ROW(moving_averages, entry<Tema>("Tema", {Param::Count}))
TOLVANE_ROW(moving_averages, entry<Trima>("Trima", {Param::Count}))
TOLVANE_ROW(moving_averages, entry<TypicalPrice>("TypicalPrice", {}))
TOLVANE_ROW(moving_averages, entry<Vidya>("Vidya", {Param::Count, Param::Count}))
TOLVANE_ROW(moving_averages, entry<Vwma>("Vwma", {Param::Count}))
TOLVANE_ROW(moving_averages, entry<WeightedClose>("WeightedClose", {}))
TOLVANE_ROW(moving_averages, entry<Wma>("Wma", {Param::Count}))
TOLVANE_ROW(moving_averages, entry<Zlema>("Zlema", {Param::Count}))

TOLVANE_TABLE_END(moving_averages)
