// Least-squares slope of the last n closes against position.
#pragma once

#include "indicators/statistics/regression_sums.hpp"

namespace tolvane {

struct LinRegSlopeRule {
    static constexpr const char* kTooShort = "linear regression slope needs period >= 2";
    /// The least-squares slope per bar.
    static double value(const RegressionSums& s) { return s.slope(); }
};

using LinRegSlope = RegressionMember<LinRegSlopeRule>;

}  // namespace tolvane
