// Population standard deviation of the last n closes (divided by n, never by n - 1).
#pragma once

#include "blocks/rolling_moments.hpp"
#include "indicators/statistics/moments_member.hpp"

namespace tolvane {

struct StdDevRule {
    static double value(const RollingMoments& m) { return m.population_stddev(); }
};

/// sqrt(v), v the population variance of the window clamped at 0.
using StdDev = MomentsMember<StdDevRule>;

}  // namespace tolvane
