// Coefficient of determination of the least-squares line of the last n closes against position.
#pragma once

#include "indicators/statistics/regression_sums.hpp"

namespace tolvane {

struct RSquaredRule {
    static constexpr const char* kTooShort = "R² needs period >= 2";
    /// The coefficient of determination; 1 for a window without variation.
    static double value(const RegressionSums& s) { return s.r_squared(s.slope()); }
};

using RSquared = RegressionMember<RSquaredRule>;

}  // namespace tolvane
