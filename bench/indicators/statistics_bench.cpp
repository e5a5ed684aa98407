// Update cost through the handle of the rolling statistics and regression family, every member at its
// registry row's example parameters.
#include "indicator_bench.hpp"

namespace {

// The order statistics at a longer window, to show their n log n growth.
const std::vector<tolvane::bench::IndicatorCase> kMore = {
    {"RollingQuantile", {200, 0.9}},    {"RollingIqr", {200}},
    {"MedianAbsoluteDeviation", {200}}, {"StdDev", {200}},
    {"LinearRegression", {200}},
};

[[maybe_unused]] const bool registered =
    tolvane::bench::register_indicator_benchmarks(tolvane::bench::family_cases("statistics", kMore));

}  // namespace
