// Update cost through the handle of the chart, harmonic and Fibonacci patterns and pivots family, every
// member at its registry row's example parameters.
#include "indicator_bench.hpp"

namespace {

// Other parameters of some members.
const std::vector<tolvane::bench::IndicatorCase> kMore = {
    {"AndrewsPitchfork", {50}},
    {"MurreyMathLines", {256}},
    {"DumplingTop", {200}},
};

[[maybe_unused]] const bool registered =
    tolvane::bench::register_indicator_benchmarks(tolvane::bench::family_cases("chart_patterns", kMore));

}  // namespace
