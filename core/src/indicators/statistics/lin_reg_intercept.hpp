// Least-squares line of the last n closes against position, at the oldest close.
#pragma once

#include "indicators/statistics/regression_sums.hpp"

namespace tolvane {

struct LinRegInterceptRule {
    static constexpr const char* kTooShort = "linear regression intercept needs period >= 2";
    /// The fitted value at the oldest close, b0 = K + (Sy - Sx slope) / n.
    static double value(const RegressionSums& s) { return s.oldest_fitted(s.slope()); }
};

using LinRegIntercept = RegressionMember<LinRegInterceptRule>;

}  // namespace tolvane
