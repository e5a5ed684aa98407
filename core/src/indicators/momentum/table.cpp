// Registry table: momentum oscillators.
#include "registry_table.hpp"

namespace tolvane {

namespace {

constexpr RegistryRow kRows[] = {
    pending("AdaptiveCci", {Param::Count}),
    pending("AdaptiveRsi", {Param::Count}),
    pending("AnchoredRsi", {}),
    pending("BalanceOfPower", {}),
    pending("Cci", {Param::Count}),
    pending("Cfo", {Param::Count}),
    pending("Cmo", {Param::Count}),
    pending("ConnorsRsi", {Param::Count, Param::Count, Param::Count}),
    pending("DisparityIndex", {Param::Count}),
    pending("DynamicMomentumIndex", {Param::Count}),
    pending("FisherRsi", {Param::Count}),
    pending("FisherTransform", {Param::Count}),
    pending("HeikinAshiOscillator", {Param::Count}),
    pending("Inertia", {Param::Count, Param::Count}),
    pending("IntradayMomentumIndex", {Param::Count}),
    pending("InverseFisherTransform", {Param::Real}),
    pending("KasePermissionStochastic", {Param::Count, Param::Count}),
    pending("LaguerreRsi", {Param::Real}),
    pending("Mom", {Param::Count}),
    pending("Pgo", {Param::Count}),
    pending("ProjectionOscillator", {Param::Count}),
    pending("Qstick", {Param::Count}),
    pending("Rmi", {Param::Count, Param::Count}),
    pending("Roc", {Param::Count}),
    pending("Rocp", {Param::Count}),
    pending("Rocr", {Param::Count}),
    pending("Rocr100", {Param::Count}),
    pending("Rsi", {Param::Count}),
    pending("Rsx", {Param::Count}),
    pending("Rvi", {Param::Count}),
    pending("Smi", {Param::Count, Param::Count, Param::Count}),
    pending("StochRsi", {Param::Count, Param::Count}),
    pending("Stochastic", {Param::Count, Param::Count}),
    pending("StochasticCci", {Param::Count}),
    pending("Tii", {Param::Count, Param::Count}),
    pending("TsfOscillator", {Param::Count}),
    pending("UltimateOscillator", {Param::Count, Param::Count, Param::Count}),
    pending("VolumeRsi", {Param::Count}),
    pending("WavePm", {Param::Count, Param::Count}),
    pending("WilliamsR", {Param::Count}),
};

}  // namespace

std::span<const RegistryRow> momentum_rows() {
    return kRows;
}

}  // namespace tolvane
