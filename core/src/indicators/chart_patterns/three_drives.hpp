// Three drives: three pushes of similar size, each following a retracement it exceeds.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <span>

#include "indicators/chart_patterns/swing_tracker.hpp"

namespace tolvane {

struct ThreeDrivesRule {
    static constexpr std::size_t kSwings = 7;

    static double value(std::span<const Swing, 7> p) {
        // L[k] is the leg from swing k to swing k + 1 (L1 ... L6 in the usual numbering).
        std::array<double, 6> l{};
        for (std::size_t k = 0; k < 6; ++k) l[k] = std::fabs(p[k + 1].price - p[k].price);
        const bool fits = legs_agree(l[0], l[2], 0.3) && in_interval(l[1] / l[0], 1.13, 1.75) &&
                          in_interval(l[3] / l[2], 1.13, 1.75) && in_interval(l[5] / l[4], 1.13, 1.75) &&
                          legs_agree(l[1], l[3], 0.2) && legs_agree(l[3], l[5], 0.2) &&
                          legs_agree(l[2], l[4], 0.3);
        return fits ? bullish_if_low(p[6]) : 0.0;
    }
};

/// On the bar that confirms the seventh swing: +1 when the six legs fit and that swing is a low, -1
/// when it is a high; else 0.
using ThreeDrives = SwingPattern<ThreeDrivesRule>;

}  // namespace tolvane
