// Angle in degrees of the least-squares slope of the last n closes.
#pragma once

#include <cmath>

#include "indicators/statistics/regression_sums.hpp"

namespace tolvane {

struct LinRegAngleRule {
    static constexpr const char* kTooShort = "linear regression slope needs period >= 2";
    /// The slope's angle in degrees: atan(slope) * 180 / pi.
    static double value(const RegressionSums& s) { return std::atan(s.slope()) * 57.29577951308232; }
};

using LinRegAngle = RegressionMember<LinRegAngleRule>;

}  // namespace tolvane
