// Z-score of the newest close against the mean and population deviation of the last n closes.
#pragma once

#include <cmath>

#include "blocks/rolling_moments.hpp"
#include "indicators/statistics/moments_member.hpp"

namespace tolvane {

struct ZScoreRule {
    static double value(const RollingMoments& m, double close, bool flat) {
        const double v = m.population_variance();
        // A window without spread: the close sits on its mean. A flat window counts as one even
        // while the running sums still hold a residue of the values that have left.
        if (v == 0.0 || flat) return 0.0;
        return (close - m.mean()) / std::sqrt(v);
    }
};

/// (x - mean) / sqrt(v) for the newest close x; 0 when v is exactly 0 or the window is flat.
using ZScore = MomentsMember<ZScoreRule>;

}  // namespace tolvane
