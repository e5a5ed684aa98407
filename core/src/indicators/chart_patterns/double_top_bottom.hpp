// Double top or bottom: two swing highs (or lows) within 3 % of each other.
#pragma once

#include <cstddef>
#include <span>

#include "indicators/chart_patterns/swing_tracker.hpp"

namespace tolvane {

struct DoubleTopBottomRule {
    static constexpr std::size_t kSwings = 3;
    static double value(std::span<const Swing, 3> p) {
        return approx_within(p[0].price, p[2].price, 0.03) ? bullish_if_low(p[2]) : 0.0;
    }
};

/// On the bar that confirms the third of the last three swings, when the first and third agree within
/// 3 %: -1 when the third is a high (double top), +1 when a low (double bottom); else 0.
using DoubleTopBottom = SwingPattern<DoubleTopBottomRule>;

}  // namespace tolvane
