// Registry table: moving averages and price transforms.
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
#include "registry_table.hpp"

namespace tolvane {

namespace {

constexpr RegistryRow kRows[] = {
    entry<AdaptiveLaguerreFilter>("AdaptiveLaguerreFilter", {Param::Count}),
    entry<Alma>("Alma", {Param::Count, Param::Real, Param::Real}),
    entry<AvgPrice>("AvgPrice", {}),
    entry<Dema>("Dema", {Param::Count}),
    entry<Ehma>("Ehma", {Param::Count}),
    entry<Ema>("Ema", {Param::Count}),
    entry<Evwma>("Evwma", {Param::Count}),
    entry<Frama>("Frama", {Param::Count}),
    entry<GeneralizedDema>("GeneralizedDema", {Param::Count, Param::Real}),
    entry<GeometricMa>("GeometricMa", {Param::Count}),
    entry<Hma>("Hma", {Param::Count}),
    entry<HoltWinters>("HoltWinters", {Param::Real, Param::Real}),
    entry<Jma>("Jma", {Param::Count, Param::Real, Param::U32}),
    entry<Kama>("Kama", {Param::Count, Param::Count, Param::Count}),
    entry<MaEnvelope>("MaEnvelope", {Param::Count, Param::Real}),
    entry<McGinleyDynamic>("McGinleyDynamic", {Param::Count}),
    entry<MedianMa>("MedianMa", {Param::Count}),
    entry<MedianPrice>("MedianPrice", {}),
    entry<MidPoint>("MidPoint", {Param::Count}),
    entry<MidPrice>("MidPrice", {Param::Count}),
    entry<SineWeightedMa>("SineWeightedMa", {Param::Count}),
    entry<Sma>("Sma", {Param::Count}),
    entry<Smma>("Smma", {Param::Count}),
    entry<T3>("T3", {Param::Count, Param::Real}),
    entry<Tema>("Tema", {Param::Count}),
    entry<Trima>("Trima", {Param::Count}),
    entry<TypicalPrice>("TypicalPrice", {}),
    entry<Vidya>("Vidya", {Param::Count, Param::Count}),
    entry<Vwma>("Vwma", {Param::Count}),
    entry<WeightedClose>("WeightedClose", {}),
    entry<Wma>("Wma", {Param::Count}),
    entry<Zlema>("Zlema", {Param::Count}),
};

}  // namespace

std::span<const RegistryRow> moving_average_rows() {
    return kRows;
}

}  // namespace tolvane
