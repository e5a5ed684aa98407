// Update cost through the handle of the market profile and trading days family, every member at its
// registry row's example parameters (the walk's bars are one minute apart, so a trading day holds 1440
// of them).
#include "indicator_bench.hpp"

namespace {

// Other parameters of some members.
const std::vector<tolvane::bench::IndicatorCase> kMore = {
    {"ValueArea", {100, 50, 0.7}},
    {"TpoProfile", {100, 50}},
};

[[maybe_unused]] const bool registered =
    tolvane::bench::register_indicator_benchmarks(tolvane::bench::family_cases("market_profile", kMore));

}  // namespace
