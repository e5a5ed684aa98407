// Registry table: volatility, bands and channels.
#include "registry_table.hpp"

TOLVANE_TABLE_BEGIN(volatility)

#include "indicators/volatility/acceleration_bands.hpp"
TOLVANE_ROW(volatility, entry<AccelerationBands>("AccelerationBands", {Param::Count, Param::Real}))

#include "indicators/volatility/atr.hpp"
TOLVANE_ROW(volatility, entry<Atr>("Atr", {Param::Count}))

#include "indicators/volatility/atr_bands.hpp"
TOLVANE_ROW(volatility, entry<AtrBands>("AtrBands", {Param::Count, Param::Real}))

#include "indicators/volatility/average_daily_range.hpp"
TOLVANE_ROW(volatility, entry<AverageDailyRange>("AverageDailyRange", {Param::Count, Param::I32}))

#include "indicators/volatility/bipower_variation.hpp"
TOLVANE_ROW(volatility, entry<BipowerVariation>("BipowerVariation", {Param::Count}))

#include "indicators/volatility/bollinger_bands.hpp"
TOLVANE_ROW(volatility, entry<BollingerBands>("BollingerBands", {Param::Count, Param::Real}))

#include "indicators/volatility/bollinger_bandwidth.hpp"
TOLVANE_ROW(volatility, entry<BollingerBandwidth>("BollingerBandwidth", {Param::Count, Param::Real}))

#include "indicators/volatility/bomar_bands.hpp"
TOLVANE_ROW(volatility, entry<BomarBands>("BomarBands", {Param::Count, Param::Real}))

#include "indicators/volatility/chaikin_volatility.hpp"
TOLVANE_ROW(volatility, entry<ChaikinVolatility>("ChaikinVolatility", {Param::Count, Param::Count}))

#include "indicators/volatility/donchian.hpp"
TOLVANE_ROW(volatility, entry<Donchian>("Donchian", {Param::Count}))

#include "indicators/volatility/double_bollinger.hpp"
TOLVANE_ROW(volatility, entry<DoubleBollinger>("DoubleBollinger", {Param::Count, Param::Real, Param::Real}))

#include "indicators/volatility/ewma_volatility.hpp"
TOLVANE_ROW(volatility, entry<EwmaVolatility>("EwmaVolatility", {Param::Real}))

#include "indicators/volatility/fractal_chaos_bands.hpp"
TOLVANE_ROW(volatility, entry<FractalChaosBands>("FractalChaosBands", {Param::Count}))

#include "indicators/volatility/garch11.hpp"
TOLVANE_ROW(volatility, entry<Garch11>("Garch11", {Param::Real, Param::Real, Param::Real}))

#include "indicators/volatility/garman_klass_volatility.hpp"
TOLVANE_ROW(volatility, entry<GarmanKlassVolatility>("GarmanKlassVolatility", {Param::Count, Param::Count}))

#include "indicators/volatility/high_low_range.hpp"
TOLVANE_ROW(volatility, entry<HighLowRange>("HighLowRange", {}))

#include "indicators/volatility/historical_volatility.hpp"
TOLVANE_ROW(volatility, entry<HistoricalVolatility>("HistoricalVolatility", {Param::Count, Param::Count}))

#include "indicators/volatility/hurst_channel.hpp"
TOLVANE_ROW(volatility, entry<HurstChannel>("HurstChannel", {Param::Count, Param::Real}))

#include "indicators/volatility/jump_indicator.hpp"
TOLVANE_ROW(volatility, entry<JumpIndicator>("JumpIndicator", {Param::Count, Param::Real}))

#include "indicators/volatility/keltner.hpp"
TOLVANE_ROW(volatility, entry<Keltner>("Keltner", {Param::Count, Param::Count, Param::Real}))

#include "indicators/volatility/lin_reg_channel.hpp"
TOLVANE_ROW(volatility, entry<LinRegChannel>("LinRegChannel", {Param::Count, Param::Real}))

#include "indicators/volatility/mass_index.hpp"
TOLVANE_ROW(volatility, entry<MassIndex>("MassIndex", {Param::Count, Param::Count}))

#include "indicators/volatility/median_channel.hpp"
TOLVANE_ROW(volatility, entry<MedianChannel>("MedianChannel", {Param::Count, Param::Real}))

#include "indicators/volatility/natr.hpp"
TOLVANE_ROW(volatility, entry<Natr>("Natr", {Param::Count}))

#include "indicators/volatility/parkinson_volatility.hpp"
TOLVANE_ROW(volatility, entry<ParkinsonVolatility>("ParkinsonVolatility", {Param::Count, Param::Count}))

#include "indicators/volatility/percent_b.hpp"
TOLVANE_ROW(volatility, entry<PercentB>("PercentB", {Param::Count, Param::Real}))

#include "indicators/volatility/projection_bands.hpp"
TOLVANE_ROW(volatility, entry<ProjectionBands>("ProjectionBands", {Param::Count}))

#include "indicators/volatility/quartile_bands.hpp"
TOLVANE_ROW(volatility, entry<QuartileBands>("QuartileBands", {Param::Count}))

#include "indicators/volatility/realized_volatility.hpp"
TOLVANE_ROW(volatility, entry<RealizedVolatility>("RealizedVolatility", {Param::Count}))

#include "indicators/volatility/rogers_satchell_volatility.hpp"
TOLVANE_ROW(volatility,
            entry<RogersSatchellVolatility>("RogersSatchellVolatility", {Param::Count, Param::Count}))

#include "indicators/volatility/rvi_volatility.hpp"
TOLVANE_ROW(volatility, entry<RviVolatility>("RviVolatility", {Param::Count}))

#include "indicators/volatility/standard_error_bands.hpp"
TOLVANE_ROW(volatility, entry<StandardErrorBands>("StandardErrorBands", {Param::Count, Param::Real}))

#include "indicators/volatility/starc_bands.hpp"
TOLVANE_ROW(volatility, entry<StarcBands>("StarcBands", {Param::Count, Param::Count, Param::Real}))

#include "indicators/volatility/true_range.hpp"
TOLVANE_ROW(volatility, entry<TrueRange>("TrueRange", {}))

#include "indicators/volatility/ttm_squeeze.hpp"
TOLVANE_ROW(volatility, entry<TtmSqueeze>("TtmSqueeze", {Param::Count, Param::Real, Param::Real}))

#include "indicators/volatility/ulcer_index.hpp"
TOLVANE_ROW(volatility, entry<UlcerIndex>("UlcerIndex", {Param::Count}))

#include "indicators/volatility/volatility_cone.hpp"
TOLVANE_ROW(volatility, entry<VolatilityCone>("VolatilityCone", {Param::Count, Param::Count}))

#include "indicators/volatility/volatility_of_volatility.hpp"
TOLVANE_ROW(volatility, entry<VolatilityOfVolatility>("VolatilityOfVolatility", {Param::Count, Param::Count}))

#include "indicators/volatility/volatility_ratio.hpp"
TOLVANE_ROW(volatility, entry<VolatilityRatio>("VolatilityRatio", {Param::Count}))

#include "indicators/volatility/yang_zhang_volatility.hpp"
TOLVANE_ROW(volatility, entry<YangZhangVolatility>("YangZhangVolatility", {Param::Count, Param::Count}))

TOLVANE_TABLE_END(volatility)
