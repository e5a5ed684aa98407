// Update cost through the handle of the volume and money-flow family, every member at its registry
// row's example parameters.
#include "indicator_bench.hpp"

namespace {

[[maybe_unused]] const bool registered =
    tolvane::bench::register_indicator_benchmarks(tolvane::bench::family_cases("volume"));

}  // namespace
