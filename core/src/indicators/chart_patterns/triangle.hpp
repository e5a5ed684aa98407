// Triangle: ascending, descending or symmetric, read off the last two highs and two lows.
#pragma once

#include <cstddef>
#include <span>

#include "indicators/chart_patterns/swing_tracker.hpp"

namespace tolvane {

struct TriangleRule {
    static constexpr std::size_t kSwings = 4;
    static double value(std::span<const Swing, 4> p) {
        const HighsAndLows s = highs_and_lows(p);
        const bool highs_fall = s.h2 < 0.97 * s.h1;
        const bool lows_rise = s.l2 > 1.03 * s.l1;
        const bool lows_flat = approx_within(s.l1, s.l2, 0.03);
        if (approx_within(s.h1, s.h2, 0.03)) {
            // A flat top over rising lows (ascending). The falling branch can only hold for
            // negative prices, where "within 3 %" and "3 % lower" overlap.
            if (lows_rise) return 1.0;
            if (highs_fall && lows_flat) return -1.0;
            return 0.0;
        }
        if (!highs_fall) return 0.0;
        if (lows_flat) return -1.0;                          // descending
        if (lows_rise) return p[3].kind > 0.0 ? -1.0 : 1.0;  // symmetric: breaks away from the last swing
        return 0.0;
    }
};

/// On the bar that confirms the fourth swing: +1 for a flat top over rising lows; -1 for falling
/// highs over flat lows; for falling highs over rising lows, -1 when the fourth swing is a high and +1
/// when a low; else 0.
using Triangle = SwingPattern<TriangleRule>;

}  // namespace tolvane
