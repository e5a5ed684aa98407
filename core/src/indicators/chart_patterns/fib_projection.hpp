// Fibonacci projection: the move between the first two of the last three swings, projected from the
// third.
#pragma once

#include <array>
#include <cstddef>

#include "indicators/chart_patterns/fib_levels.hpp"
#include "indicators/chart_patterns/swing_tracker.hpp"

namespace tolvane {

struct FibProjectionRule : ToolShape<3, 3, 3, false> {
    static constexpr std::array<const char*, 4> outputs{"level_618", "level_1000", "level_1618",
                                                        "level_2618"};
    static std::array<double, 4> levels(const SwingTracker<kCapacity>& t) {
        static constexpr std::array<double, 4> kRatios{0.618, 1.0, 1.618, 2.618};
        const auto p = t.last<3>();
        return fib_levels(p[2].price, p[1].price - p[0].price, kRatios);
    }
};

/// P3 + x (P2 - P1) for the last three swings, x = 0.618, 1, 1.618 and 2.618, at every bar once three
/// swings are held.
using FibProjection = SwingLevels<FibProjectionRule>;

}  // namespace tolvane
