// Abcd: two equal legs AB and CD around a shallower retracement BC.
#pragma once

#include <cmath>
#include <cstddef>
#include <span>

#include "indicators/chart_patterns/swing_tracker.hpp"

namespace tolvane {

struct AbcdRule {
    static constexpr std::size_t kSwings = 4;
    static double value(std::span<const Swing, 4> p) {
        const double ab = std::fabs(p[1].price - p[0].price);
        const double bc = std::fabs(p[2].price - p[1].price);
        const double cd = std::fabs(p[3].price - p[2].price);
        // A zero leg gives a NaN or infinite ratio below, which fails its interval.
        const bool fits = legs_agree(ab, cd, 0.1) && in_interval(bc / ab, 0.382, 0.886) &&
                          in_interval(cd / bc, 1.13, 2.618);
        return fits ? bullish_if_low(p[3]) : 0.0;
    }
};

/// On the bar that confirms D: +1 when A, B, C, D fit (AB and CD within a tenth of the larger, BC/AB
/// in [0.382, 0.886], CD/BC in [1.13, 2.618]) and D is a low, -1 when D is a high; else 0.
using Abcd = SwingPattern<AbcdRule>;

}  // namespace tolvane
