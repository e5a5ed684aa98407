// Registry table: moving-average oscillators.
#include "registry_table.hpp"

namespace tolvane {

namespace {

constexpr RegistryRow kRows[] = {
    pending("AcceleratorOscillator", {Param::Count, Param::Count, Param::Count}),
    pending("Apo", {Param::Count, Param::Count}),
    pending("AwesomeOscillator", {Param::Count, Param::Count}),
    pending("AwesomeOscillatorHistogram", {Param::Count, Param::Count, Param::Count}),
    pending("Coppock", {Param::Count, Param::Count, Param::Count}),
    pending("DerivativeOscillator", {Param::Count, Param::Count, Param::Count, Param::Count}),
    pending("Dpo", {Param::Count}),
    pending("ElderImpulse", {Param::Count, Param::Count, Param::Count, Param::Count}),
    pending("ElderRay", {Param::Count}),
    pending("Kst", {Param::Count, Param::Count, Param::Count, Param::Count, Param::Count, Param::Count,
                    Param::Count, Param::Count, Param::Count}),
    pending("MacdFix", {Param::Count}),
    pending("MacdHistogram", {Param::Count, Param::Count, Param::Count}),
    pending("MacdIndicator", {Param::Count, Param::Count, Param::Count}),
    pending("Pmo", {Param::Count, Param::Count}),
    pending("Ppo", {Param::Count, Param::Count}),
    pending("PpoHistogram", {Param::Count, Param::Count, Param::Count}),
    pending("Qqe", {Param::Count, Param::Count, Param::Real}),
    pending("Stc", {Param::Count, Param::Count, Param::Count, Param::Real}),
    pending("Trix", {Param::Count}),
    pending("Tsi", {Param::Count, Param::Count}),
    pending("WaveTrend", {Param::Count, Param::Count, Param::Count}),
    pending("ZeroLagMacd", {Param::Count, Param::Count, Param::Count}),
};

}  // namespace

std::span<const RegistryRow> ma_oscillator_rows() {
    return kRows;
}

}  // namespace tolvane
