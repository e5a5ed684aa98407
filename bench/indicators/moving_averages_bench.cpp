// Update cost through the handle of the moving averages and price transforms, every member at its
// registry row's example parameters.
#include "indicator_bench.hpp"

namespace {

// The constant-time members at a long length: the cost must not grow with n.
const std::vector<tolvane::bench::IndicatorCase> kMore = {
    {"Sma", {200}},   {"Ema", {200}}, {"Wma", {200}},  {"Tema", {200}},
    {"Trima", {200}}, {"Hma", {200}}, {"Vwma", {200}},
};

[[maybe_unused]] const bool registered =
    tolvane::bench::register_indicator_benchmarks(tolvane::bench::family_cases("moving_averages", kMore));

}  // namespace
