// Update cost through the handle of the candlestick patterns family, every member at its registry row's
// example parameters. Only two members take a parameter (NewPriceLines, SmoothedHeikinAshi). Run them
// together with TrueRange, the floor of any bar member (the virtual call, picking the bar out of the
// step and validate_candle).
#include "indicator_bench.hpp"

namespace {

[[maybe_unused]] const bool registered =
    tolvane::bench::register_indicator_benchmarks(tolvane::bench::family_cases("candlesticks"));

}  // namespace
