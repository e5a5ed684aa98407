// Update cost through the handle of the cycle and spectral filters, at typical parameters.
#include "indicator_bench.hpp"

namespace {

[[maybe_unused]] const bool registered = tolvane::bench::register_indicator_benchmarks({
    {"SuperSmoother", {10}},
    {"HighpassFilter", {48}},
    {"Decycler", {60}},
    {"DecyclerOscillator", {30, 60}},
    {"RoofingFilter", {10, 48}},
    {"BandpassFilter", {20, 0.3}},
    {"CenterOfGravity", {10}},
    {"CyberneticCycle", {20}},
    {"InstantaneousTrendline", {20}},
    {"UniversalOscillator", {20}},
    {"Reflex", {20}},
    {"Trendflex", {20}},
    {"EhlersStochastic", {20}},
    {"EvenBetterSinewave", {40, 10}},
    {"HilbertDominantCycle", {}},
    {"AdaptiveCycle", {}},
    {"HtDcPhase", {}},
    {"HtPhasor", {}},
    {"Mama", {0.5, 0.05}},
    {"Fama", {0.5, 0.05}},
    {"HtTrendMode", {}},
    {"SineWave", {}},
    {"AutocorrelationPeriodogram", {10, 48}},
    {"EmpiricalModeDecomposition", {20, 0.5}},
    // The window members at a long length: their cost grows with n.
    {"CenterOfGravity", {200}},
    {"Reflex", {200}},
    {"EhlersStochastic", {200}},
});

}  // namespace
