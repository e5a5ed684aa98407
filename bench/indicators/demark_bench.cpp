// Update cost through the handle of the DeMark indicators, every member at its registry row's example
// parameters.
#include "indicator_bench.hpp"

namespace {

[[maybe_unused]] const bool registered =
    tolvane::bench::register_indicator_benchmarks(tolvane::bench::family_cases("demark"));

}  // namespace
