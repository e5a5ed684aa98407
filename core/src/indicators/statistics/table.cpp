// Registry table: rolling statistics and regression.
#include "registry_table.hpp"

// Each row below includes one indicator's header and then pairs its type with a name, the kinds of
// its parameters and their default values, in the same order as that type's `make` arguments. For
// example, `RollingQuantile` gets a `Count` window of 20 and a `Real` quantile of 0.9, which its
// check accepts because 0.9 lies in [0, 1]. `SampleEntropy`'s defaults of 30, 2 and 0.2 pass its
// checks (30 >= 2 + 2 and 0.2 > 0), and `ShannonEntropy`'s 10 bins pass the bins >= 2 check.
TOLVANE_TABLE_BEGIN(statistics)

#include "indicators/statistics/autocorrelation.hpp"
TOLVANE_ROW(statistics, entry<Autocorrelation>("Autocorrelation", {Param::Count, Param::Count}, {20, 1}))

#include "indicators/statistics/coefficient_of_variation.hpp"
TOLVANE_ROW(statistics, entry<CoefficientOfVariation>("CoefficientOfVariation", {Param::Count}, {20}))

#include "indicators/statistics/detrended_std_dev.hpp"
TOLVANE_ROW(statistics, entry<DetrendedStdDev>("DetrendedStdDev", {Param::Count}, {14}))

#include "indicators/statistics/hurst_exponent.hpp"
TOLVANE_ROW(statistics, entry<HurstExponent>("HurstExponent", {Param::Count, Param::Count}, {64, 4}))

#include "indicators/statistics/jarque_bera.hpp"
TOLVANE_ROW(statistics, entry<JarqueBera>("JarqueBera", {Param::Count}, {20}))

#include "indicators/statistics/kurtosis.hpp"
TOLVANE_ROW(statistics, entry<Kurtosis>("Kurtosis", {Param::Count}, {20}))

#include "indicators/statistics/lin_reg_angle.hpp"
TOLVANE_ROW(statistics, entry<LinRegAngle>("LinRegAngle", {Param::Count}, {14}))

#include "indicators/statistics/lin_reg_intercept.hpp"
TOLVANE_ROW(statistics, entry<LinRegIntercept>("LinRegIntercept", {Param::Count}, {14}))

#include "indicators/statistics/lin_reg_slope.hpp"
TOLVANE_ROW(statistics, entry<LinRegSlope>("LinRegSlope", {Param::Count}, {14}))

#include "indicators/statistics/linear_regression.hpp"
TOLVANE_ROW(statistics, entry<LinearRegression>("LinearRegression", {Param::Count}, {14}))

#include "indicators/statistics/log_return.hpp"
TOLVANE_ROW(statistics, entry<LogReturn>("LogReturn", {Param::Count}, {10}))

#include "indicators/statistics/median_absolute_deviation.hpp"
TOLVANE_ROW(statistics, entry<MedianAbsoluteDeviation>("MedianAbsoluteDeviation", {Param::Count}, {20}))

#include "indicators/statistics/r_squared.hpp"
TOLVANE_ROW(statistics, entry<RSquared>("RSquared", {Param::Count}, {14}))

#include "indicators/statistics/rolling_iqr.hpp"
TOLVANE_ROW(statistics, entry<RollingIqr>("RollingIqr", {Param::Count}, {20}))

#include "indicators/statistics/rolling_min_max_scaler.hpp"
TOLVANE_ROW(statistics, entry<RollingMinMaxScaler>("RollingMinMaxScaler", {Param::Count}, {20}))

#include "indicators/statistics/rolling_percentile_rank.hpp"
TOLVANE_ROW(statistics, entry<RollingPercentileRank>("RollingPercentileRank", {Param::Count}, {20}))

#include "indicators/statistics/rolling_quantile.hpp"
TOLVANE_ROW(statistics, entry<RollingQuantile>("RollingQuantile", {Param::Count, Param::Real}, {20, 0.9}))

#include "indicators/statistics/sample_entropy.hpp"
TOLVANE_ROW(statistics,
            entry<SampleEntropy>("SampleEntropy", {Param::Count, Param::Count, Param::Real}, {30, 2, 0.2}))

#include "indicators/statistics/seasonal_z_score.hpp"
TOLVANE_ROW(statistics, entry<SeasonalZScore>("SeasonalZScore", {Param::I32}, {0}))

#include "indicators/statistics/shannon_entropy.hpp"
TOLVANE_ROW(statistics, entry<ShannonEntropy>("ShannonEntropy", {Param::Count, Param::Count}, {20, 10}))

#include "indicators/statistics/skewness.hpp"
TOLVANE_ROW(statistics, entry<Skewness>("Skewness", {Param::Count}, {20}))

#include "indicators/statistics/standard_error.hpp"
TOLVANE_ROW(statistics, entry<StandardError>("StandardError", {Param::Count}, {14}))

#include "indicators/statistics/std_dev.hpp"
TOLVANE_ROW(statistics, entry<StdDev>("StdDev", {Param::Count}, {20}))

#include "indicators/statistics/tsf.hpp"
TOLVANE_ROW(statistics, entry<Tsf>("Tsf", {Param::Count}, {14}))

#include "indicators/statistics/variance.hpp"
TOLVANE_ROW(statistics, entry<Variance>("Variance", {Param::Count}, {20}))

#include "indicators/statistics/z_score.hpp"
TOLVANE_ROW(statistics, entry<ZScore>("ZScore", {Param::Count}, {20}))

TOLVANE_TABLE_END(statistics)
