// Update cost through the handle of the market profile and trading days family, at typical
// parameters (the walk's bars are one minute apart, so a trading day holds 1440 of them).
#include "indicator_bench.hpp"

namespace {

[[maybe_unused]] const bool registered = tolvane::bench::register_indicator_benchmarks({
    {"ValueArea", {20, 24, 0.7}},
    {"CompositeProfile", {20, 24, 0.7}},
    {"VolumeProfile", {20, 24}},
    {"TpoProfile", {20, 24}},
    {"HighLowVolumeNodes", {20, 24}},
    {"ProfileShape", {20, 24}},
    {"SinglePrints", {20, 24}},
    {"NakedPoc", {20, 24}},
    {"ValueArea", {100, 50, 0.7}},
    {"TpoProfile", {100, 50}},
    {"InitialBalance", {30}},
    {"OpeningRange", {30}},
    {"SessionVwap", {0}},
    {"SessionHighLow", {0}},
    {"SessionRange", {0}},
    {"OvernightGap", {0}},
    {"OvernightIntradayReturn", {0}},
    {"TurnOfMonth", {3, 2, 0}},
});

}  // namespace
