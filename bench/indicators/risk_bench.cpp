// Update cost through the handle of the performance and risk ratios, every member at its registry row's
// example parameters.
#include "indicator_bench.hpp"

namespace {

[[maybe_unused]] const bool registered =
    tolvane::bench::register_indicator_benchmarks(tolvane::bench::family_cases("risk"));

}  // namespace
