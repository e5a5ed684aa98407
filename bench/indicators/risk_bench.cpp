// Update cost through the handle of the performance and risk ratios, at typical parameters.
#include "indicator_bench.hpp"

namespace {

[[maybe_unused]] const bool registered = tolvane::bench::register_indicator_benchmarks({
    {"SharpeRatio", {20, 0.0}},
    {"M2Measure", {20, 0.0, 0.02}},
    {"MaxDrawdown", {20}},
    {"ProfitFactor", {20}},
    {"WinRate", {20}},
    {"PainIndex", {20}},
    {"OmegaRatio", {20, 0.0}},
    {"GainLossRatio", {20}},
    {"KellyCriterion", {20}},
    {"TailRatio", {20}},
    {"CommonSenseRatio", {20}},
    {"ValueAtRisk", {20, 0.95}},
    {"ConditionalValueAtRisk", {20, 0.95}},
    {"SortinoRatio", {20, 0.0}},
    {"UpsidePotentialRatio", {20, 0.0}},
    {"KRatio", {20}},
    {"CalmarRatio", {20}},
    {"SterlingRatio", {20}},
    {"BurkeRatio", {20}},
    {"MartinRatio", {20}},
    {"AverageDrawdown", {20}},
    {"RecoveryFactor", {}},
    {"GainToPainRatio", {20}},
    {"Expectancy", {20}},
});

}  // namespace
