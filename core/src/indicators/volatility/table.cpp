// Registry table: volatility, bands and channels.
#include "registry_table.hpp"

TOLVANE_TABLE_BEGIN(volatility)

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

TOLVANE_ROW(volatility, entry<AccelerationBands>("AccelerationBands", {Param::Count, Param::Real}))
TOLVANE_ROW(volatility, entry<Atr>("Atr", {Param::Count}))
TOLVANE_ROW(volatility, entry<AtrBands>("AtrBands", {Param::Count, Param::Real}))
TOLVANE_ROW(volatility, entry<AverageDailyRange>("AverageDailyRange", {Param::Count, Param::I32}))
TOLVANE_ROW(volatility, entry<BipowerVariation>("BipowerVariation", {Param::Count}))
TOLVANE_ROW(volatility, entry<BollingerBands>("BollingerBands", {Param::Count, Param::Real}))
TOLVANE_ROW(volatility, entry<BollingerBandwidth>("BollingerBandwidth", {Param::Count, Param::Real}))
TOLVANE_ROW(volatility, entry<BomarBands>("BomarBands", {Param::Count, Param::Real}))
TOLVANE_ROW(volatility, entry<ChaikinVolatility>("ChaikinVolatility", {Param::Count, Param::Count}))
TOLVANE_ROW(volatility, entry<Donchian>("Donchian", {Param::Count}))
TOLVANE_ROW(volatility, entry<DoubleBollinger>("DoubleBollinger", {Param::Count, Param::Real, Param::Real}))
TOLVANE_ROW(volatility, entry<EwmaVolatility>("EwmaVolatility", {Param::Real}))
TOLVANE_ROW(volatility, entry<FractalChaosBands>("FractalChaosBands", {Param::Count}))
TOLVANE_ROW(volatility, entry<Garch11>("Garch11", {Param::Real, Param::Real, Param::Real}))
TOLVANE_ROW(volatility, entry<GarmanKlassVolatility>("GarmanKlassVolatility", {Param::Count, Param::Count}))
TOLVANE_ROW(volatility, entry<HighLowRange>("HighLowRange", {}))
TOLVANE_ROW(volatility, entry<HistoricalVolatility>("HistoricalVolatility", {Param::Count, Param::Count}))
TOLVANE_ROW(volatility, entry<HurstChannel>("HurstChannel", {Param::Count, Param::Real}))
TOLVANE_ROW(volatility, entry<JumpIndicator>("JumpIndicator", {Param::Count, Param::Real}))
TOLVANE_ROW(volatility, entry<Keltner>("Keltner", {Param::Count, Param::Count, Param::Real}))
TOLVANE_ROW(volatility, entry<LinRegChannel>("LinRegChannel", {Param::Count, Param::Real}))
TOLVANE_ROW(volatility, entry<MassIndex>("MassIndex", {Param::Count, Param::Count}))
TOLVANE_ROW(volatility, entry<MedianChannel>("MedianChannel", {Param::Count, Param::Real}))
TOLVANE_ROW(volatility, entry<Natr>("Natr", {Param::Count}))
TOLVANE_ROW(volatility, entry<ParkinsonVolatility>("ParkinsonVolatility", {Param::Count, Param::Count}))
TOLVANE_ROW(volatility, entry<PercentB>("PercentB", {Param::Count, Param::Real}))
TOLVANE_ROW(volatility, entry<ProjectionBands>("ProjectionBands", {Param::Count}))
TOLVANE_ROW(volatility, entry<QuartileBands>("QuartileBands", {Param::Count}))
TOLVANE_ROW(volatility, entry<RealizedVolatility>("RealizedVolatility", {Param::Count}))
TOLVANE_ROW(volatility,
            entry<RogersSatchellVolatility>("RogersSatchellVolatility", {Param::Count, Param::Count}))
TOLVANE_ROW(volatility, entry<RviVolatility>("RviVolatility", {Param::Count}))
TOLVANE_ROW(volatility, entry<StandardErrorBands>("StandardErrorBands", {Param::Count, Param::Real}))
TOLVANE_ROW(volatility, entry<StarcBands>("StarcBands", {Param::Count, Param::Count, Param::Real}))
TOLVANE_ROW(volatility, entry<TrueRange>("TrueRange", {}))
TOLVANE_ROW(volatility, entry<TtmSqueeze>("TtmSqueeze", {Param::Count, Param::Real, Param::Real}))
TOLVANE_ROW(volatility, entry<UlcerIndex>("UlcerIndex", {Param::Count}))
TOLVANE_ROW(volatility, entry<VolatilityCone>("VolatilityCone", {Param::Count, Param::Count}))
TOLVANE_ROW(volatility, entry<VolatilityOfVolatility>("VolatilityOfVolatility", {Param::Count, Param::Count}))
TOLVANE_ROW(volatility, entry<VolatilityRatio>("VolatilityRatio", {Param::Count}))
TOLVANE_ROW(volatility, entry<YangZhangVolatility>("YangZhangVolatility", {Param::Count, Param::Count}))

TOLVANE_TABLE_END(volatility)
