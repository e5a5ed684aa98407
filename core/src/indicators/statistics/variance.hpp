// Population variance of the last n closes (divided by n, never by n - 1).
#pragma once

#include "blocks/rolling_moments.hpp"
#include "indicators/statistics/moments_member.hpp"

namespace tolvane {

struct VarianceRule {
    static double value(const RollingMoments& m) { return m.population_variance(); }
};

/// S2/n - (S1/n)^2 about the window's shift, clamped at 0.
using Variance = MomentsMember<VarianceRule>;

}  // namespace tolvane
