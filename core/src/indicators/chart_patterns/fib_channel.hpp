// Fibonacci channel: a base line through the two like swings of the last three, and parallels offset
// by ratios of the middle swing's distance from it.
#pragma once

#include <array>
#include <cstddef>

#include "indicators/chart_patterns/fib_levels.hpp"
#include "indicators/chart_patterns/swing_tracker.hpp"

namespace tolvane {

struct FibChannelRule : ToolShape<3, 3, 3, true> {
    static constexpr std::array<const char*, 4> outputs{"base", "level_618", "level_1000", "level_1618"};
    static std::array<double, 4> levels(const SwingTracker<kCapacity>& t) {
        static constexpr std::array<double, 3> kRatios{0.618, 1.0, 1.618};
        const auto p = t.last<3>();
        // Swing indices strictly increase, so the slope's run is at least one bar.
        const double slope = (p[2].price - p[0].price) / bars_between(p[0].index, p[2].index);
        const double base = p[0].price + slope * bars_between(p[0].index, t.now());
        const double offset = p[1].price - (p[0].price + slope * bars_between(p[0].index, p[1].index));
        const auto parallels = fib_levels(base, offset, kRatios);
        return {base, parallels[0], parallels[1], parallels[2]};
    }
};

/// With the last three swings: the line through swings 1 and 3 at the current bar (base), and base +
/// x d for x = 0.618, 1, 1.618, d being swing 2's offset from the line; at every bar once three
/// swings are held.
using FibChannel = SwingLevels<FibChannelRule>;

}  // namespace tolvane
