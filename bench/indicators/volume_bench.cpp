// Update cost through the handle of the volume and money-flow family, at typical parameters.
#include "indicator_bench.hpp"

namespace {

[[maybe_unused]] const bool registered = tolvane::bench::register_indicator_benchmarks({
    {"Obv", {}},
    {"Adl", {}},
    {"VolumePriceTrend", {}},
    {"Nvi", {}},
    {"Pvi", {}},
    {"Wad", {}},
    {"Vwap", {}},
    {"AnchoredVwap", {}},
    {"IntradayIntensity", {}},
    {"MarketFacilitationIndex", {}},
    {"AdOscillator", {}},
    {"TradeVolumeIndex", {0.01}},
    {"Mfi", {14}},
    {"ChaikinMoneyFlow", {20}},
    {"ChaikinOscillator", {3, 10}},
    {"ForceIndex", {13}},
    {"DemandIndex", {10}},
    {"Vzo", {14}},
    {"VolumeOscillator", {5, 10}},
    {"Tsv", {13}},
    {"Equivolume", {20}},
    {"CandleVolume", {20}},
    {"BetterVolume", {20}},
    {"RollingVwap", {20}},
    {"VolumeWeightedSr", {20}},
    {"EaseOfMovement", {14}},
    {"Kvo", {34, 55}},
    {"TwiggsMoneyFlow", {21}},
    {"VwapStdDevBands", {2}},
    {"VolumeWeightedMacd", {12, 26, 9}},
});

}  // namespace
