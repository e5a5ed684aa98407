// Registry table: volatility, bands and channels.
#include "registry_table.hpp"

// Each row below pairs an indicator header with a name, its parameter kinds and default values, in
// the order of that class's make arguments, up to TOLVANE_TABLE_END(volatility). For StarcBands,
// make takes (sma_period, atr_period, multiplier), so {Count, Count, Real} gets {6, 15, 2}. The
// defaults shown pass the make checks shown: for Garch11, omega 0.000002 > 0 and alpha + beta =
// 0.1 + 0.85 = 0.95 < 1. StandardErrorBands' 20 meets its period >= 3, and BipowerVariation's 20
// meets its period >= 2.
TOLVANE_TABLE_BEGIN(volatility)

#include "indicators/volatility/acceleration_bands.hpp"
TOLVANE_ROW(volatility, entry<AccelerationBands>("AccelerationBands", {Param::Count, Param::Real}, {20, 4}))

#include "indicators/volatility/atr.hpp"
TOLVANE_ROW(volatility, entry<Atr>("Atr", {Param::Count}, {14}))

#include "indicators/volatility/atr_bands.hpp"
TOLVANE_ROW(volatility, entry<AtrBands>("AtrBands", {Param::Count, Param::Real}, {14, 2}))

#include "indicators/volatility/average_daily_range.hpp"
TOLVANE_ROW(volatility, entry<AverageDailyRange>("AverageDailyRange", {Param::Count, Param::I32}, {14, 0}))

#include "indicators/volatility/bipower_variation.hpp"
TOLVANE_ROW(volatility, entry<BipowerVariation>("BipowerVariation", {Param::Count}, {20}))

#include "indicators/volatility/bollinger_bands.hpp"
TOLVANE_ROW(volatility, entry<BollingerBands>("BollingerBands", {Param::Count, Param::Real}, {20, 2}))

#include "indicators/volatility/bollinger_bandwidth.hpp"
TOLVANE_ROW(volatility, entry<BollingerBandwidth>("BollingerBandwidth", {Param::Count, Param::Real}, {20, 2}))

#include "indicators/volatility/bomar_bands.hpp"
TOLVANE_ROW(volatility, entry<BomarBands>("BomarBands", {Param::Count, Param::Real}, {20, 0.85}))

#include "indicators/volatility/chaikin_volatility.hpp"
TOLVANE_ROW(volatility, entry<ChaikinVolatility>("ChaikinVolatility", {Param::Count, Param::Count}, {10, 10}))

#include "indicators/volatility/donchian.hpp"
TOLVANE_ROW(volatility, entry<Donchian>("Donchian", {Param::Count}, {20}))

#include "indicators/volatility/double_bollinger.hpp"
TOLVANE_ROW(volatility,
            entry<DoubleBollinger>("DoubleBollinger", {Param::Count, Param::Real, Param::Real}, {20, 1, 2}))

#include "indicators/volatility/ewma_volatility.hpp"
TOLVANE_ROW(volatility, entry<EwmaVolatility>("EwmaVolatility", {Param::Real}, {0.94}))

#include "indicators/volatility/fractal_chaos_bands.hpp"
TOLVANE_ROW(volatility, entry<FractalChaosBands>("FractalChaosBands", {Param::Count}, {2}))

#include "indicators/volatility/garch11.hpp"
TOLVANE_ROW(volatility,
            entry<Garch11>("Garch11", {Param::Real, Param::Real, Param::Real}, {0.000002, 0.1, 0.85}))

#include "indicators/volatility/garman_klass_volatility.hpp"
TOLVANE_ROW(volatility,
            entry<GarmanKlassVolatility>("GarmanKlassVolatility", {Param::Count, Param::Count}, {20, 252}))

#include "indicators/volatility/high_low_range.hpp"
TOLVANE_ROW(volatility, entry<HighLowRange>("HighLowRange", {}))

#include "indicators/volatility/historical_volatility.hpp"
TOLVANE_ROW(volatility,
            entry<HistoricalVolatility>("HistoricalVolatility", {Param::Count, Param::Count}, {20, 252}))

#include "indicators/volatility/hurst_channel.hpp"
TOLVANE_ROW(volatility, entry<HurstChannel>("HurstChannel", {Param::Count, Param::Real}, {10, 0.5}))

#include "indicators/volatility/jump_indicator.hpp"
TOLVANE_ROW(volatility, entry<JumpIndicator>("JumpIndicator", {Param::Count, Param::Real}, {20, 3}))

#include "indicators/volatility/keltner.hpp"
TOLVANE_ROW(volatility, entry<Keltner>("Keltner", {Param::Count, Param::Count, Param::Real}, {20, 10, 2}))

#include "indicators/volatility/lin_reg_channel.hpp"
TOLVANE_ROW(volatility, entry<LinRegChannel>("LinRegChannel", {Param::Count, Param::Real}, {20, 2}))

#include "indicators/volatility/mass_index.hpp"
TOLVANE_ROW(volatility, entry<MassIndex>("MassIndex", {Param::Count, Param::Count}, {9, 25}))

#include "indicators/volatility/median_channel.hpp"
TOLVANE_ROW(volatility, entry<MedianChannel>("MedianChannel", {Param::Count, Param::Real}, {20, 2}))

#include "indicators/volatility/natr.hpp"
TOLVANE_ROW(volatility, entry<Natr>("Natr", {Param::Count}, {14}))

#include "indicators/volatility/parkinson_volatility.hpp"
TOLVANE_ROW(volatility,
            entry<ParkinsonVolatility>("ParkinsonVolatility", {Param::Count, Param::Count}, {20, 252}))

#include "indicators/volatility/percent_b.hpp"
TOLVANE_ROW(volatility, entry<PercentB>("PercentB", {Param::Count, Param::Real}, {20, 2}))

#include "indicators/volatility/projection_bands.hpp"
TOLVANE_ROW(volatility, entry<ProjectionBands>("ProjectionBands", {Param::Count}, {14}))

#include "indicators/volatility/quartile_bands.hpp"
TOLVANE_ROW(volatility, entry<QuartileBands>("QuartileBands", {Param::Count}, {20}))

#include "indicators/volatility/realized_volatility.hpp"
TOLVANE_ROW(volatility, entry<RealizedVolatility>("RealizedVolatility", {Param::Count}, {20}))

#include "indicators/volatility/rogers_satchell_volatility.hpp"
TOLVANE_ROW(volatility, entry<RogersSatchellVolatility>("RogersSatchellVolatility",
                                                        {Param::Count, Param::Count}, {20, 252}))

#include "indicators/volatility/rvi_volatility.hpp"
TOLVANE_ROW(volatility, entry<RviVolatility>("RviVolatility", {Param::Count}, {10}))

#include "indicators/volatility/standard_error_bands.hpp"
TOLVANE_ROW(volatility, entry<StandardErrorBands>("StandardErrorBands", {Param::Count, Param::Real}, {20, 2}))

#include "indicators/volatility/starc_bands.hpp"
TOLVANE_ROW(volatility,
            entry<StarcBands>("StarcBands", {Param::Count, Param::Count, Param::Real}, {6, 15, 2}))

#include "indicators/volatility/true_range.hpp"
TOLVANE_ROW(volatility, entry<TrueRange>("TrueRange", {}))

#include "indicators/volatility/ttm_squeeze.hpp"
TOLVANE_ROW(volatility,
            entry<TtmSqueeze>("TtmSqueeze", {Param::Count, Param::Real, Param::Real}, {20, 2, 1.5}))

#include "indicators/volatility/ulcer_index.hpp"
TOLVANE_ROW(volatility, entry<UlcerIndex>("UlcerIndex", {Param::Count}, {14}))

#include "indicators/volatility/volatility_cone.hpp"
TOLVANE_ROW(volatility, entry<VolatilityCone>("VolatilityCone", {Param::Count, Param::Count}, {20, 60}))

#include "indicators/volatility/volatility_of_volatility.hpp"
TOLVANE_ROW(volatility,
            entry<VolatilityOfVolatility>("VolatilityOfVolatility", {Param::Count, Param::Count}, {20, 20}))

#include "indicators/volatility/volatility_ratio.hpp"
TOLVANE_ROW(volatility, entry<VolatilityRatio>("VolatilityRatio", {Param::Count}, {14}))

#include "indicators/volatility/yang_zhang_volatility.hpp"
TOLVANE_ROW(volatility,
            entry<YangZhangVolatility>("YangZhangVolatility", {Param::Count, Param::Count}, {20, 252}))

TOLVANE_TABLE_END(volatility)
