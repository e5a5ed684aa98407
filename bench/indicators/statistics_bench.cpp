// Update cost through the handle of the rolling statistics and regression family, at typical
// parameters.
#include "indicator_bench.hpp"

namespace {

[[maybe_unused]] const bool registered = tolvane::bench::register_indicator_benchmarks({
    {"StdDev", {20}},
    {"Variance", {20}},
    {"ZScore", {20}},
    {"CoefficientOfVariation", {20}},
    {"Skewness", {20}},
    {"Kurtosis", {20}},
    {"JarqueBera", {20}},
    {"LinearRegression", {14}},
    {"LinRegSlope", {14}},
    {"LinRegAngle", {14}},
    {"LinRegIntercept", {14}},
    {"Tsf", {14}},
    {"RSquared", {14}},
    {"StandardError", {14}},
    {"DetrendedStdDev", {14}},
    {"RollingQuantile", {20, 0.9}},
    {"RollingIqr", {20}},
    {"MedianAbsoluteDeviation", {20}},
    {"RollingPercentileRank", {20}},
    {"RollingMinMaxScaler", {20}},
    {"LogReturn", {10}},
    {"Autocorrelation", {20, 1}},
    {"HurstExponent", {64, 4}},
    {"ShannonEntropy", {20, 10}},
    {"SampleEntropy", {30, 2, 0.2}},
    {"SeasonalZScore", {0}},
    // The order statistics at a longer window, to show their n log n growth.
    {"RollingQuantile", {200, 0.9}},
    {"RollingIqr", {200}},
    {"MedianAbsoluteDeviation", {200}},
    {"StdDev", {200}},
    {"LinearRegression", {200}},
});

}  // namespace
