// Registry table: volume and money flow.
#include "registry_table.hpp"

namespace tolvane {

namespace {

constexpr RegistryRow kRows[] = {
    pending("AdOscillator", {}),
    pending("Adl", {}),
    pending("AnchoredVwap", {}),
    pending("BetterVolume", {Param::Count}),
    pending("CandleVolume", {Param::Count}),
    pending("ChaikinMoneyFlow", {Param::Count}),
    pending("ChaikinOscillator", {Param::Count, Param::Count}),
    pending("DemandIndex", {Param::Count}),
    pending("EaseOfMovement", {Param::Count}),
    pending("Equivolume", {Param::Count}),
    pending("ForceIndex", {Param::Count}),
    pending("IntradayIntensity", {}),
    pending("Kvo", {Param::Count, Param::Count}),
    pending("MarketFacilitationIndex", {}),
    pending("Mfi", {Param::Count}),
    pending("Nvi", {}),
    pending("Obv", {}),
    pending("Pvi", {}),
    pending("RollingVwap", {Param::Count}),
    pending("TradeVolumeIndex", {Param::Real}),
    pending("Tsv", {Param::Count}),
    pending("TwiggsMoneyFlow", {Param::Count}),
    pending("VolumeOscillator", {Param::Count, Param::Count}),
    pending("VolumePriceTrend", {}),
    pending("VolumeWeightedMacd", {Param::Count, Param::Count, Param::Count}),
    pending("VolumeWeightedSr", {Param::Count}),
    pending("Vwap", {}),
    pending("VwapStdDevBands", {Param::Real}),
    pending("Vzo", {Param::Count}),
    pending("Wad", {}),
};

}  // namespace

std::span<const RegistryRow> volume_rows() {
    return kRows;
}

}  // namespace tolvane
