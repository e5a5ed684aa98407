// Least-squares line of the last n closes against position, at the newest close.
#pragma once

#include "indicators/statistics/regression_sums.hpp"

namespace tolvane {

struct LinearRegressionRule {
    static constexpr const char* kTooShort = "linear regression needs period >= 2";
    /// The fitted value at the newest close: (n - 1) slope + b0.
    static double value(const RegressionSums& s) {
        const double slope = s.slope();
        return (s.length_real() - 1.0) * slope + s.oldest_fitted(slope);
    }
};

using LinearRegression = RegressionMember<LinearRegressionRule>;

}  // namespace tolvane
