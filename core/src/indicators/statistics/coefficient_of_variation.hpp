// Coefficient of variation: population deviation over mean of the last n closes (a ratio, not %).
#pragma once

#include "blocks/rolling_moments.hpp"
#include "indicators/statistics/moments_member.hpp"

namespace tolvane {

struct CoefficientOfVariationRule {
    static double value(const RollingMoments& m) {
        const double mean = m.mean();
        if (mean == 0.0) return 0.0;  // no scale to relate the deviation to
        return m.population_stddev() / mean;
    }
};

/// sqrt(v) / mean; 0 when the mean is exactly 0.
using CoefficientOfVariation = MomentsMember<CoefficientOfVariationRule>;

}  // namespace tolvane
