// Registry table: volume and money flow.
#include "registry_table.hpp"

TOLVANE_TABLE_BEGIN(volume)

#include "indicators/volume/ad_oscillator.hpp"
TOLVANE_ROW(volume, entry<AdOscillator>("AdOscillator", {}))

#include "indicators/volume/adl.hpp"
TOLVANE_ROW(volume, entry<Adl>("Adl", {}))

#include "indicators/volume/anchored_vwap.hpp"
TOLVANE_ROW(volume, entry<AnchoredVwap>("AnchoredVwap", {}))

TOLVANE_ROW(volume, pending("BetterVolume", {Param::Count}))
TOLVANE_ROW(volume, pending("CandleVolume", {Param::Count}))

#include "indicators/volume/chaikin_money_flow.hpp"
TOLVANE_ROW(volume, entry<ChaikinMoneyFlow>("ChaikinMoneyFlow", {Param::Count}))

#include "indicators/volume/chaikin_oscillator.hpp"
TOLVANE_ROW(volume, entry<ChaikinOscillator>("ChaikinOscillator", {Param::Count, Param::Count}))

#include "indicators/volume/demand_index.hpp"
TOLVANE_ROW(volume, entry<DemandIndex>("DemandIndex", {Param::Count}))

TOLVANE_ROW(volume, pending("EaseOfMovement", {Param::Count}))
TOLVANE_ROW(volume, pending("Equivolume", {Param::Count}))

#include "indicators/volume/force_index.hpp"
TOLVANE_ROW(volume, entry<ForceIndex>("ForceIndex", {Param::Count}))

#include "indicators/volume/intraday_intensity.hpp"
TOLVANE_ROW(volume, entry<IntradayIntensity>("IntradayIntensity", {}))

TOLVANE_ROW(volume, pending("Kvo", {Param::Count, Param::Count}))

#include "indicators/volume/market_facilitation_index.hpp"
TOLVANE_ROW(volume, entry<MarketFacilitationIndex>("MarketFacilitationIndex", {}))

#include "indicators/volume/mfi.hpp"
TOLVANE_ROW(volume, entry<Mfi>("Mfi", {Param::Count}))

#include "indicators/volume/nvi.hpp"
TOLVANE_ROW(volume, entry<Nvi>("Nvi", {}))

#include "indicators/volume/obv.hpp"
TOLVANE_ROW(volume, entry<Obv>("Obv", {}))

#include "indicators/volume/pvi.hpp"
TOLVANE_ROW(volume, entry<Pvi>("Pvi", {}))

TOLVANE_ROW(volume, pending("RollingVwap", {Param::Count}))

#include "indicators/volume/trade_volume_index.hpp"
TOLVANE_ROW(volume, entry<TradeVolumeIndex>("TradeVolumeIndex", {Param::Real}))

#include "indicators/volume/tsv.hpp"
TOLVANE_ROW(volume, entry<Tsv>("Tsv", {Param::Count}))

TOLVANE_ROW(volume, pending("TwiggsMoneyFlow", {Param::Count}))

#include "indicators/volume/volume_oscillator.hpp"
TOLVANE_ROW(volume, entry<VolumeOscillator>("VolumeOscillator", {Param::Count, Param::Count}))

#include "indicators/volume/volume_price_trend.hpp"
TOLVANE_ROW(volume, entry<VolumePriceTrend>("VolumePriceTrend", {}))

TOLVANE_ROW(volume, pending("VolumeWeightedMacd", {Param::Count, Param::Count, Param::Count}))
TOLVANE_ROW(volume, pending("VolumeWeightedSr", {Param::Count}))

#include "indicators/volume/vwap.hpp"
TOLVANE_ROW(volume, entry<Vwap>("Vwap", {}))

TOLVANE_ROW(volume, pending("VwapStdDevBands", {Param::Real}))

#include "indicators/volume/vzo.hpp"
TOLVANE_ROW(volume, entry<Vzo>("Vzo", {Param::Count}))

#include "indicators/volume/wad.hpp"
TOLVANE_ROW(volume, entry<Wad>("Wad", {}))

TOLVANE_TABLE_END(volume)
