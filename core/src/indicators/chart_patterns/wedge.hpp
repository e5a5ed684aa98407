// Wedge: highs and lows moving the same way, the trailing side faster.
#pragma once

#include <cstddef>
#include <span>

#include "indicators/chart_patterns/swing_tracker.hpp"

namespace tolvane {

struct WedgeRule {
    static constexpr std::size_t kSwings = 4;
    static double value(std::span<const Swing, 4> p) {
        const HighsAndLows s = highs_and_lows(p);
        const double dh = s.h2 - s.h1;
        const double dl = s.l2 - s.l1;
        if (dl > dh && dh > 0.0) return -1.0;  // rising wedge
        if (dh < dl && dl < 0.0) return 1.0;   // falling wedge
        return 0.0;
    }
};

/// On the bar that confirms the fourth swing, with dH and dL the moves of the last two highs and lows:
/// -1 for a rising wedge (dL > dH > 0), +1 for a falling one (dH < dL < 0); else 0.
using Wedge = SwingPattern<WedgeRule>;

}  // namespace tolvane
