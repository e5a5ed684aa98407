// Update cost through the handle of the moving-average oscillators, at typical parameters.
#include "indicator_bench.hpp"

namespace {

[[maybe_unused]] const bool registered = tolvane::bench::register_indicator_benchmarks({
    {"Apo", {12, 26}},
    {"Ppo", {12, 26}},
    {"PpoHistogram", {12, 26, 9}},
    {"MacdIndicator", {12, 26, 9}},
    {"MacdFix", {9}},
    {"MacdHistogram", {12, 26, 9}},
    {"ZeroLagMacd", {12, 26, 9}},
    {"Pmo", {35, 20}},
    {"Trix", {15}},
    {"Tsi", {25, 13}},
    {"Kst", {10, 15, 20, 30, 10, 10, 10, 15, 9}},
    {"Coppock", {14, 11, 10}},
    {"Dpo", {20}},
    {"AwesomeOscillator", {5, 34}},
    {"AwesomeOscillatorHistogram", {5, 34, 1}},
    {"AcceleratorOscillator", {5, 34, 5}},
    {"ElderImpulse", {13, 12, 26, 9}},
    {"ElderRay", {13}},
    {"DerivativeOscillator", {14, 5, 3, 9}},
    {"Stc", {23, 50, 10, 0.5}},
    {"Qqe", {14, 5, 4.236}},
    {"WaveTrend", {10, 21, 4}},
    // Constant-time members at long lengths: the cost must not grow with n.
    {"MacdIndicator", {120, 260, 90}},
    {"Dpo", {200}},
});

}  // namespace
