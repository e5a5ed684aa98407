// Update cost through the handle of the trend, direction and trailing-stop family, at typical
// parameters.
#include "indicator_bench.hpp"

namespace {

// Registered while this file's static objects are initialised, before the benchmark runner starts,
// from this fixed list rather than from family_cases, so a member not listed here is not measured.
// A name or parameter set that create_indicator refuses is not caught here: its benchmark is
// skipped with the error message. Labels come from case_label with %.15g, so SarExt appears as
// "SarExt(0,0,0.02,0.02,0.2,0.02,0.02,0.2)".
[[maybe_unused]] const bool registered = tolvane::bench::register_indicator_benchmarks({
    {"Adx", {14}},
    {"Adxr", {14}},
    {"Dx", {14}},
    {"PlusDi", {14}},
    {"MinusDi", {14}},
    {"PlusDm", {14}},
    {"MinusDm", {14}},
    {"Aroon", {14}},
    {"AroonOscillator", {14}},
    {"Vortex", {14}},
    {"Psar", {0.02, 0.02, 0.2}},
    {"SarExt", {0, 0, 0.02, 0.02, 0.2, 0.02, 0.02, 0.2}},
    {"SuperTrend", {10, 3}},
    {"AtrTrailingStop", {14, 3}},
    {"ChandelierExit", {22, 3}},
    {"ChandeKrollStop", {10, 1, 9}},
    {"YoyoExit", {14, 2}},
    {"VoltyStop", {14, 2}},
    {"AtrRatchet", {14, 2, 0.05}},
    {"KaseDevStop", {10, 2}},
    {"ElderSafeZone", {10, 2}},
    {"ModifiedMaStop", {14}},
    {"HiLoActivator", {3}},
    {"Nrtr", {2}},
    {"DonchianStop", {20}},
    {"PercentageTrailingStop", {5}},
    {"StepTrailingStop", {1}},
    {"RenkoTrailingStop", {2}},
    {"TimeBasedStop", {20}},
    {"ZigZag", {0.02}},
    {"ThreeLineBreak", {3}},
    {"PivotReversal", {4, 2}},
    {"Alligator", {13, 8, 5}},
    {"GatorOscillator", {13, 8, 5}},
    {"ChoppinessIndex", {14}},
    {"VerticalHorizontalFilter", {28}},
    {"TrendStrengthIndex", {14}},
    {"CorrelationTrendIndicator", {20}},
    {"PolarizedFractalEfficiency", {10, 5}},
    {"Rwi", {14}},
    {"TrendLabel", {20}},
    {"TtmTrend", {6}},
    {"RegimeLabel", {20, 50}},
});

}  // namespace
