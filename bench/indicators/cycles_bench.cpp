// Update cost through the handle of the cycle and spectral filters, every member at its registry row's
// example parameters.
#include "indicator_bench.hpp"

namespace {

// The window members at a long length: their cost grows with n.
const std::vector<tolvane::bench::IndicatorCase> kMore = {
    {"CenterOfGravity", {200}},
    {"Reflex", {200}},
    {"EhlersStochastic", {200}},
};

[[maybe_unused]] const bool registered =
    tolvane::bench::register_indicator_benchmarks(tolvane::bench::family_cases("cycles", kMore));

}  // namespace
