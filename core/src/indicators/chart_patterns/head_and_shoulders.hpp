// Head and shoulders (and its inverse): a head beyond two matching shoulders over a level neckline.
#pragma once

#include <cstddef>
#include <span>

#include "indicators/chart_patterns/swing_tracker.hpp"

namespace tolvane {

struct HeadAndShouldersRule {
    static constexpr std::size_t kSwings = 5;
    static double value(std::span<const Swing, 5> p) {
        const double left = p[0].price, head = p[2].price, right = p[4].price;
        if (!approx_within(left, right, 0.03) || !approx_within(p[1].price, p[3].price, 0.03)) return 0.0;
        if (p[4].kind > 0.0) return head > left && head > right ? -1.0 : 0.0;
        return head < left && head < right ? 1.0 : 0.0;
    }
};

/// On the bar that confirms the right shoulder (fifth swing): shoulders 1 and 5 and neckline 2 and 4
/// each within 3 %; -1 for a top (shoulders are highs, head 3 above both), +1 for an inverse (lows,
/// head below both); else 0.
using HeadAndShoulders = SwingPattern<HeadAndShouldersRule>;

}  // namespace tolvane
