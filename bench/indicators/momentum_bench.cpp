// Update cost through the handle of the momentum oscillators, every member at its registry row's
// example parameters.
#include "indicator_bench.hpp"

namespace {

// The constant-time members at a long length: the cost must not grow with n.
const std::vector<tolvane::bench::IndicatorCase> kMore = {
    {"Rsi", {200}},
    {"Stochastic", {200, 3}},
    {"Cmo", {200}},
    {"UltimateOscillator", {50, 100, 200}},
};

[[maybe_unused]] const bool registered =
    tolvane::bench::register_indicator_benchmarks(tolvane::bench::family_cases("momentum", kMore));

}  // namespace
