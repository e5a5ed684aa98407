// Update cost through the handle of the momentum oscillators, at typical parameters.
#include "indicator_bench.hpp"

namespace {

[[maybe_unused]] const bool registered = tolvane::bench::register_indicator_benchmarks({
    {"Mom", {10}},
    {"Roc", {10}},
    {"Rocp", {10}},
    {"Rocr", {10}},
    {"Rocr100", {10}},
    {"Cmo", {14}},
    {"Rsi", {14}},
    {"Rsx", {14}},
    {"Rmi", {14, 5}},
    {"AdaptiveRsi", {14}},
    {"AnchoredRsi", {}},
    {"ConnorsRsi", {3, 2, 100}},
    {"LaguerreRsi", {0.5}},
    {"FisherRsi", {14}},
    {"VolumeRsi", {14}},
    {"DynamicMomentumIndex", {14}},
    {"StochRsi", {14, 14}},
    {"Stochastic", {14, 3}},
    {"StochasticCci", {14}},
    {"KasePermissionStochastic", {9, 3}},
    {"Smi", {10, 3, 3}},
    {"WilliamsR", {14}},
    {"Cci", {20}},
    {"AdaptiveCci", {20}},
    {"UltimateOscillator", {7, 14, 28}},
    {"IntradayMomentumIndex", {14}},
    {"BalanceOfPower", {}},
    {"Qstick", {14}},
    {"Rvi", {10}},
    {"Tii", {60, 30}},
    {"Inertia", {10, 14}},
    {"Cfo", {14}},
    {"TsfOscillator", {14}},
    {"Pgo", {14}},
    {"DisparityIndex", {14}},
    {"FisherTransform", {10}},
    {"InverseFisherTransform", {0.5}},
    {"HeikinAshiOscillator", {14}},
    {"WavePm", {14, 5}},
    {"ProjectionOscillator", {14}},
    // The constant-time members at a long length: the cost must not grow with n.
    {"Rsi", {200}},
    {"Stochastic", {200, 3}},
    {"Cmo", {200}},
    {"UltimateOscillator", {50, 100, 200}},
});

}  // namespace
