// Registry table: volume and money flow.
#include "registry_table.hpp"

// Registers the volume and money-flow indicators in the volume table, which the begin and end
// macros open and close. Each header is included just before the row that names its type, so the
// type is declared where its row uses it. A row pairs entry<Type> with a name, a list of Param
// kinds and a list of default values in the same order; an empty list matches a make() that takes
// no arguments. The defaults pass the make checks shown: fast below slow for VolumeOscillator (5,
// 10), a finite non-negative min_tick of 0.01, and a multiplier of 2.
TOLVANE_TABLE_BEGIN(volume)

#include "indicators/volume/ad_oscillator.hpp"
TOLVANE_ROW(volume, entry<AdOscillator>("AdOscillator", {}))

#include "indicators/volume/adl.hpp"
TOLVANE_ROW(volume, entry<Adl>("Adl", {}))

#include "indicators/volume/anchored_vwap.hpp"
TOLVANE_ROW(volume, entry<AnchoredVwap>("AnchoredVwap", {}))

#include "indicators/volume/better_volume.hpp"
TOLVANE_ROW(volume, entry<BetterVolume>("BetterVolume", {Param::Count}, {20}))

#include "indicators/volume/candle_volume.hpp"
TOLVANE_ROW(volume, entry<CandleVolume>("CandleVolume", {Param::Count}, {20}))

#include "indicators/volume/chaikin_money_flow.hpp"
TOLVANE_ROW(volume, entry<ChaikinMoneyFlow>("ChaikinMoneyFlow", {Param::Count}, {20}))

#include "indicators/volume/chaikin_oscillator.hpp"
TOLVANE_ROW(volume, entry<ChaikinOscillator>("ChaikinOscillator", {Param::Count, Param::Count}, {3, 10}))

#include "indicators/volume/demand_index.hpp"
TOLVANE_ROW(volume, entry<DemandIndex>("DemandIndex", {Param::Count}, {10}))

#include "indicators/volume/ease_of_movement.hpp"
TOLVANE_ROW(volume, entry<EaseOfMovement>("EaseOfMovement", {Param::Count}, {14}))

#include "indicators/volume/equivolume.hpp"
TOLVANE_ROW(volume, entry<Equivolume>("Equivolume", {Param::Count}, {20}))

#include "indicators/volume/force_index.hpp"
TOLVANE_ROW(volume, entry<ForceIndex>("ForceIndex", {Param::Count}, {13}))

#include "indicators/volume/intraday_intensity.hpp"
TOLVANE_ROW(volume, entry<IntradayIntensity>("IntradayIntensity", {}))

#include "indicators/volume/kvo.hpp"
TOLVANE_ROW(volume, entry<Kvo>("Kvo", {Param::Count, Param::Count}, {34, 55}))

#include "indicators/volume/market_facilitation_index.hpp"
TOLVANE_ROW(volume, entry<MarketFacilitationIndex>("MarketFacilitationIndex", {}))

#include "indicators/volume/mfi.hpp"
TOLVANE_ROW(volume, entry<Mfi>("Mfi", {Param::Count}, {14}))

#include "indicators/volume/nvi.hpp"
TOLVANE_ROW(volume, entry<Nvi>("Nvi", {}))

#include "indicators/volume/obv.hpp"
TOLVANE_ROW(volume, entry<Obv>("Obv", {}))

#include "indicators/volume/pvi.hpp"
TOLVANE_ROW(volume, entry<Pvi>("Pvi", {}))

#include "indicators/volume/rolling_vwap.hpp"
TOLVANE_ROW(volume, entry<RollingVwap>("RollingVwap", {Param::Count}, {20}))

#include "indicators/volume/trade_volume_index.hpp"
TOLVANE_ROW(volume, entry<TradeVolumeIndex>("TradeVolumeIndex", {Param::Real}, {0.01}))

#include "indicators/volume/tsv.hpp"
TOLVANE_ROW(volume, entry<Tsv>("Tsv", {Param::Count}, {13}))

#include "indicators/volume/twiggs_money_flow.hpp"
TOLVANE_ROW(volume, entry<TwiggsMoneyFlow>("TwiggsMoneyFlow", {Param::Count}, {21}))

#include "indicators/volume/volume_oscillator.hpp"
TOLVANE_ROW(volume, entry<VolumeOscillator>("VolumeOscillator", {Param::Count, Param::Count}, {5, 10}))

#include "indicators/volume/volume_price_trend.hpp"
TOLVANE_ROW(volume, entry<VolumePriceTrend>("VolumePriceTrend", {}))

#include "indicators/volume/volume_weighted_macd.hpp"
TOLVANE_ROW(volume, entry<VolumeWeightedMacd>("VolumeWeightedMacd",
                                              {Param::Count, Param::Count, Param::Count}, {12, 26, 9}))

#include "indicators/volume/volume_weighted_sr.hpp"
TOLVANE_ROW(volume, entry<VolumeWeightedSr>("VolumeWeightedSr", {Param::Count}, {20}))

#include "indicators/volume/vwap.hpp"
TOLVANE_ROW(volume, entry<Vwap>("Vwap", {}))

#include "indicators/volume/vwap_std_dev_bands.hpp"
TOLVANE_ROW(volume, entry<VwapStdDevBands>("VwapStdDevBands", {Param::Real}, {2}))

#include "indicators/volume/vzo.hpp"
TOLVANE_ROW(volume, entry<Vzo>("Vzo", {Param::Count}, {14}))

#include "indicators/volume/wad.hpp"
TOLVANE_ROW(volume, entry<Wad>("Wad", {}))

TOLVANE_TABLE_END(volume)
