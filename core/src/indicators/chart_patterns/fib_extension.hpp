// Fibonacci extension: levels beyond the last swing, at multiples of the last move.
#pragma once

#include <array>
#include <cstddef>

#include "indicators/chart_patterns/fib_levels.hpp"
#include "indicators/chart_patterns/swing_tracker.hpp"

namespace tolvane {

struct FibExtensionRule : ToolShape<2, 2, 2, false> {
    static constexpr std::array<const char*, 5> outputs{"level_1272", "level_1414", "level_1618",
                                                        "level_2000", "level_2618"};
    static std::array<double, 5> levels(const SwingTracker<kCapacity>& t) {
        static constexpr std::array<double, 5> kRatios{1.272, 1.414, 1.618, 2.0, 2.618};
        const auto p = t.last<2>();
        return fib_levels(p[0].price, p[1].price - p[0].price, kRatios);
    }
};

/// A + x (B - A) for the last two swings A (older) and B, x = 1.272, 1.414, 1.618, 2 and 2.618, at
/// every bar once two swings are held.
using FibExtension = SwingLevels<FibExtensionRule>;

}  // namespace tolvane
