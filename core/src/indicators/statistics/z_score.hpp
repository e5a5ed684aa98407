// Z-score of the newest close against the mean and population deviation of the last n closes.
#pragma once

#include <cmath>

#include "blocks/rolling_moments.hpp"
#include "indicators/statistics/moments_member.hpp"

namespace tolvane {

struct ZScoreRule {
    static double value(const RollingMoments& m, double close) {
        const double v = m.population_variance();
        if (v == 0.0) return 0.0;  // a window without spread: the close sits on its mean
        return (close - m.mean()) / std::sqrt(v);
    }
};

/// (x - mean) / sqrt(v) for the newest close x; 0 when v is exactly 0.
using ZScore = MomentsMember<ZScoreRule>;

}  // namespace tolvane
