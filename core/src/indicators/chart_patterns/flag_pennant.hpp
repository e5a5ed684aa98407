// Flag or pennant: a pole followed by a consolidation less than half its length.
#pragma once

#include <cmath>
#include <cstddef>
#include <span>

#include "indicators/chart_patterns/swing_tracker.hpp"

namespace tolvane {

struct FlagPennantRule {
    static constexpr std::size_t kSwings = 3;
    static double value(std::span<const Swing, 3> p) {
        const double pole = p[1].price - p[0].price;
        if (!(pole != 0.0 && std::fabs(p[2].price - p[1].price) < 0.5 * std::fabs(pole))) return 0.0;
        return p[1].kind > 0.0 ? 1.0 : -1.0;
    }
};

/// On the bar that confirms the third swing, when the pole (swing 1 to 2) is not flat and the swing
/// after it is shorter than half the pole: +1 after an up pole (swing 2 a high), -1 after a down pole;
/// else 0.
using FlagPennant = SwingPattern<FlagPennantRule>;

}  // namespace tolvane
