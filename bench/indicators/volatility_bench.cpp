// Update cost through the handle of the volatility, bands and channels family, at typical parameters.
#include "indicator_bench.hpp"

namespace {

// A fixed list, as in the trend file, with each case timed on the walk's million one-minute bars,
// fed round again when they run out. A case with no parameters still gets brackets in its label,
// for example "TrueRange()", because the label loop adds nothing between them. Small values print
// in exponent form: %.15g turns Garch11's 0.000002 into "2e-06", giving "Garch11(2e-06,0.1,0.85)".
[[maybe_unused]] const bool registered = tolvane::bench::register_indicator_benchmarks({
    {"TrueRange", {}},
    {"Atr", {14}},
    {"Natr", {14}},
    {"HighLowRange", {}},
    {"VolatilityRatio", {14}},
    {"BollingerBands", {20, 2}},
    {"BollingerBandwidth", {20, 2}},
    {"PercentB", {20, 2}},
    {"DoubleBollinger", {20, 1, 2}},
    {"Keltner", {20, 10, 2}},
    {"StarcBands", {6, 15, 2}},
    {"AtrBands", {14, 2}},
    {"TtmSqueeze", {20, 2, 1.5}},
    {"LinRegChannel", {20, 2}},
    {"StandardErrorBands", {20, 2}},
    {"ProjectionBands", {14}},
    {"QuartileBands", {20}},
    {"MedianChannel", {20, 2}},
    {"BomarBands", {20, 0.85}},
    {"Donchian", {20}},
    {"HurstChannel", {10, 0.5}},
    {"AccelerationBands", {20, 4}},
    {"FractalChaosBands", {2}},
    {"HistoricalVolatility", {20, 252}},
    {"RealizedVolatility", {20}},
    {"BipowerVariation", {20}},
    {"JumpIndicator", {20, 3}},
    {"EwmaVolatility", {0.94}},
    {"Garch11", {0.000002, 0.1, 0.85}},
    {"VolatilityOfVolatility", {20, 20}},
    {"VolatilityCone", {20, 60}},
    {"RviVolatility", {10}},
    {"ParkinsonVolatility", {20, 252}},
    {"GarmanKlassVolatility", {20, 252}},
    {"RogersSatchellVolatility", {20, 252}},
    {"YangZhangVolatility", {20, 252}},
    {"UlcerIndex", {14}},
    {"MassIndex", {9, 25}},
    {"ChaikinVolatility", {10, 10}},
    {"AverageDailyRange", {14, 0}},
});

}  // namespace
