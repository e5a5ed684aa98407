// Registry table: volatility, bands and channels.
#include "indicators/volatility/atr.hpp"
#include "indicators/volatility/average_daily_range.hpp"
#include "indicators/volatility/bollinger.hpp"
#include "indicators/volatility/keltner.hpp"
#include "indicators/volatility/mass_index.hpp"
#include "indicators/volatility/quantile_bands.hpp"
#include "indicators/volatility/range_channels.hpp"
#include "indicators/volatility/range_volatility.hpp"
#include "indicators/volatility/regression_bands.hpp"
#include "indicators/volatility/return_volatility.hpp"
#include "indicators/volatility/ttm_squeeze.hpp"
#include "indicators/volatility/ulcer_index.hpp"
#include "registry_table.hpp"

namespace tolvane {

namespace {

constexpr RegistryRow kRows[] = {
    entry<AccelerationBands>("AccelerationBands", {Param::Count, Param::Real}),
    entry<Atr>("Atr", {Param::Count}),
    entry<AtrBands>("AtrBands", {Param::Count, Param::Real}),
    entry<AverageDailyRange>("AverageDailyRange", {Param::Count, Param::I32}),
    entry<BipowerVariation>("BipowerVariation", {Param::Count}),
    entry<BollingerBands>("BollingerBands", {Param::Count, Param::Real}),
    entry<BollingerBandwidth>("BollingerBandwidth", {Param::Count, Param::Real}),
    entry<BomarBands>("BomarBands", {Param::Count, Param::Real}),
    entry<ChaikinVolatility>("ChaikinVolatility", {Param::Count, Param::Count}),
    entry<Donchian>("Donchian", {Param::Count}),
    entry<DoubleBollinger>("DoubleBollinger", {Param::Count, Param::Real, Param::Real}),
    entry<EwmaVolatility>("EwmaVolatility", {Param::Real}),
    entry<FractalChaosBands>("FractalChaosBands", {Param::Count}),
    entry<Garch11>("Garch11", {Param::Real, Param::Real, Param::Real}),
    entry<GarmanKlassVolatility>("GarmanKlassVolatility", {Param::Count, Param::Count}),
    entry<HighLowRange>("HighLowRange", {}),
    entry<HistoricalVolatility>("HistoricalVolatility", {Param::Count, Param::Count}),
    entry<HurstChannel>("HurstChannel", {Param::Count, Param::Real}),
    entry<JumpIndicator>("JumpIndicator", {Param::Count, Param::Real}),
    entry<Keltner>("Keltner", {Param::Count, Param::Count, Param::Real}),
    entry<LinRegChannel>("LinRegChannel", {Param::Count, Param::Real}),
    entry<MassIndex>("MassIndex", {Param::Count, Param::Count}),
    entry<MedianChannel>("MedianChannel", {Param::Count, Param::Real}),
    entry<Natr>("Natr", {Param::Count}),
    entry<ParkinsonVolatility>("ParkinsonVolatility", {Param::Count, Param::Count}),
    entry<PercentB>("PercentB", {Param::Count, Param::Real}),
    entry<ProjectionBands>("ProjectionBands", {Param::Count}),
    entry<QuartileBands>("QuartileBands", {Param::Count}),
    entry<RealizedVolatility>("RealizedVolatility", {Param::Count}),
    entry<RogersSatchellVolatility>("RogersSatchellVolatility", {Param::Count, Param::Count}),
    entry<RviVolatility>("RviVolatility", {Param::Count}),
    entry<StandardErrorBands>("StandardErrorBands", {Param::Count, Param::Real}),
    entry<StarcBands>("StarcBands", {Param::Count, Param::Count, Param::Real}),
    entry<TrueRange>("TrueRange", {}),
    entry<TtmSqueeze>("TtmSqueeze", {Param::Count, Param::Real, Param::Real}),
    entry<UlcerIndex>("UlcerIndex", {Param::Count}),
    entry<VolatilityCone>("VolatilityCone", {Param::Count, Param::Count}),
    entry<VolatilityOfVolatility>("VolatilityOfVolatility", {Param::Count, Param::Count}),
    entry<VolatilityRatio>("VolatilityRatio", {Param::Count}),
    entry<YangZhangVolatility>("YangZhangVolatility", {Param::Count, Param::Count}),
};

}  // namespace

std::span<const RegistryRow> volatility_rows() {
    return kRows;
}

}  // namespace tolvane
