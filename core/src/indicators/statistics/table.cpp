// Registry table: rolling statistics and regression.
#include "registry_table.hpp"

namespace tolvane {

namespace {

constexpr RegistryRow kRows[] = {
    pending("Autocorrelation", {Param::Count, Param::Count}),
    pending("CoefficientOfVariation", {Param::Count}),
    pending("DetrendedStdDev", {Param::Count}),
    pending("HurstExponent", {Param::Count, Param::Count}),
    pending("JarqueBera", {Param::Count}),
    pending("Kurtosis", {Param::Count}),
    pending("LinRegAngle", {Param::Count}),
    pending("LinRegIntercept", {Param::Count}),
    pending("LinRegSlope", {Param::Count}),
    pending("LinearRegression", {Param::Count}),
    pending("LogReturn", {Param::Count}),
    pending("MedianAbsoluteDeviation", {Param::Count}),
    pending("RSquared", {Param::Count}),
    pending("RollingIqr", {Param::Count}),
    pending("RollingMinMaxScaler", {Param::Count}),
    pending("RollingPercentileRank", {Param::Count}),
    pending("RollingQuantile", {Param::Count, Param::Real}),
    pending("SampleEntropy", {Param::Count, Param::Count, Param::Real}),
    pending("SeasonalZScore", {Param::I32}),
    pending("ShannonEntropy", {Param::Count, Param::Count}),
    pending("Skewness", {Param::Count}),
    pending("StandardError", {Param::Count}),
    pending("StdDev", {Param::Count}),
    pending("Tsf", {Param::Count}),
    pending("Variance", {Param::Count}),
    pending("ZScore", {Param::Count}),
};

}  // namespace

std::span<const RegistryRow> statistics_rows() {
    return kRows;
}

}  // namespace tolvane
