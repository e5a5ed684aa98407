// Triple top or bottom: three swing highs (or lows), each within 3 % of the one before.
#pragma once

#include <cstddef>
#include <span>

#include "indicators/chart_patterns/swing_tracker.hpp"

namespace tolvane {

struct TripleTopBottomRule {
    static constexpr std::size_t kSwings = 5;
    static double value(std::span<const Swing, 5> p) {
        const bool fits =
            approx_within(p[0].price, p[2].price, 0.03) && approx_within(p[2].price, p[4].price, 0.03);
        return fits ? bullish_if_low(p[4]) : 0.0;
    }
};

/// On the bar that confirms the fifth swing, when swings 1, 3 and 5 agree pairwise in turn within
/// 3 %: -1 when the fifth is a high, +1 when a low; else 0.
using TripleTopBottom = SwingPattern<TripleTopBottomRule>;

}  // namespace tolvane
