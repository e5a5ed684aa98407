// Time series forecast: the least-squares line of the last n closes, one bar ahead.
#pragma once

#include "indicators/statistics/regression_sums.hpp"

namespace tolvane {

struct TsfRule {
    static constexpr const char* kTooShort = "time series forecast needs period >= 2";
    /// The fitted value one bar past the newest: slope n + b0.
    static double value(const RegressionSums& s) {
        const double slope = s.slope();
        return slope * s.length_real() + s.oldest_fitted(slope);
    }
};

using Tsf = RegressionMember<TsfRule>;

}  // namespace tolvane
