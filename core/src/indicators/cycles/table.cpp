// Registry table: cycle and spectral filters.
#include "registry_table.hpp"

namespace tolvane {

namespace {

constexpr RegistryRow kRows[] = {
    pending("AdaptiveCycle", {}),
    pending("AutocorrelationPeriodogram", {Param::Count, Param::Count}),
    pending("BandpassFilter", {Param::Count, Param::Real}),
    pending("CenterOfGravity", {Param::Count}),
    pending("CyberneticCycle", {Param::Count}),
    pending("Decycler", {Param::Count}),
    pending("DecyclerOscillator", {Param::Count, Param::Count}),
    pending("EhlersStochastic", {Param::Count}),
    pending("EmpiricalModeDecomposition", {Param::Count, Param::Real}),
    pending("EvenBetterSinewave", {Param::Count, Param::Count}),
    pending("Fama", {Param::Real, Param::Real}),
    pending("HighpassFilter", {Param::Count}),
    pending("HilbertDominantCycle", {}),
    pending("HtDcPhase", {}),
    pending("HtPhasor", {}),
    pending("HtTrendMode", {}),
    pending("InstantaneousTrendline", {Param::Count}),
    pending("Mama", {Param::Real, Param::Real}),
    pending("Reflex", {Param::Count}),
    pending("RoofingFilter", {Param::Count, Param::Count}),
    pending("SineWave", {}),
    pending("SuperSmoother", {Param::Count}),
    pending("Trendflex", {Param::Count}),
    pending("UniversalOscillator", {Param::Count}),
};

}  // namespace

std::span<const RegistryRow> cycle_rows() {
    return kRows;
}

}  // namespace tolvane
