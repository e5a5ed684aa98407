// Update cost through the handle of the moving-average oscillators, every member at its registry row's
// example parameters.
#include "indicator_bench.hpp"

namespace {

// Constant-time members at long lengths: the cost must not grow with n.
const std::vector<tolvane::bench::IndicatorCase> kMore = {
    {"MacdIndicator", {120, 260, 90}},
    {"Dpo", {200}},
};

[[maybe_unused]] const bool registered =
    tolvane::bench::register_indicator_benchmarks(tolvane::bench::family_cases("ma_oscillators", kMore));

}  // namespace
