// Rectangle range: two matching highs and two matching lows.
#pragma once

#include <cstddef>
#include <span>

#include "indicators/chart_patterns/swing_tracker.hpp"

namespace tolvane {

struct RectangleRangeRule {
    static constexpr std::size_t kSwings = 4;
    static double value(std::span<const Swing, 4> p) {
        const HighsAndLows s = highs_and_lows(p);
        const bool fits = approx_within(s.h1, s.h2, 0.03) && approx_within(s.l1, s.l2, 0.03);
        return fits ? bullish_if_low(p[3]) : 0.0;
    }
};

/// On the bar that confirms the fourth swing, when the two highs and the two lows among the last four
/// swings each agree within 3 %: -1 when that swing is a high, +1 when a low; else 0.
using RectangleRange = SwingPattern<RectangleRangeRule>;

}  // namespace tolvane
