// Update cost through the handle of the moving averages and price transforms, at typical parameters.
#include "indicator_bench.hpp"

namespace {

[[maybe_unused]] const bool registered = tolvane::bench::register_indicator_benchmarks({
    {"Sma", {14}},
    {"Ema", {14}},
    {"Wma", {14}},
    {"Smma", {14}},
    {"Dema", {14}},
    {"Tema", {14}},
    {"T3", {5, 0.7}},
    {"GeneralizedDema", {14, 0.7}},
    {"Trima", {14}},
    {"Hma", {14}},
    {"Ehma", {14}},
    {"Zlema", {14}},
    {"Alma", {9, 0.85, 6}},
    {"SineWeightedMa", {14}},
    {"Kama", {10, 2, 30}},
    {"Frama", {16}},
    {"Vidya", {14, 9}},
    {"Jma", {7, 50, 2}},
    {"McGinleyDynamic", {14}},
    {"HoltWinters", {0.3, 0.1}},
    {"AdaptiveLaguerreFilter", {14}},
    {"MedianMa", {14}},
    {"GeometricMa", {14}},
    {"Evwma", {14}},
    {"Vwma", {14}},
    {"MaEnvelope", {20, 0.025}},
    {"MidPoint", {14}},
    {"MidPrice", {14}},
    {"AvgPrice", {}},
    {"MedianPrice", {}},
    {"TypicalPrice", {}},
    {"WeightedClose", {}},
    // The constant-time members at a long length: the cost must not grow with n.
    {"Sma", {200}},
    {"Ema", {200}},
    {"Wma", {200}},
    {"Tema", {200}},
    {"Trima", {200}},
    {"Hma", {200}},
    {"Vwma", {200}},
});

}  // namespace
