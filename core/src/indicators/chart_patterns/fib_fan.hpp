// Fibonacci fan: lines from the older of the last two swings through fractions of the move to the
// newer, read at the current bar.
#pragma once

#include <array>
#include <cstddef>

#include "indicators/chart_patterns/fib_levels.hpp"
#include "indicators/chart_patterns/swing_tracker.hpp"

namespace tolvane {

struct FibFanRule : ToolShape<2, 2, 2, true> {
    static constexpr std::array<const char*, 3> outputs{"fan_382", "fan_500", "fan_618"};
    static std::array<double, 3> levels(const SwingTracker<kCapacity>& t) {
        static constexpr std::array<double, 3> kRatios{0.382, 0.5, 0.618};
        const auto p = t.last<2>();
        const double u = bars_between(p[0].index, t.now()) / bars_between(p[0].index, p[1].index);
        return scaled_fib_levels(p[0].price, p[1].price - p[0].price, u, kRatios);
    }
};

/// P1 + x (P2 - P1) u for the last two swings, u being the bars from P1 to now over the bars from P1
/// to P2, x = 0.382, 0.5 and 0.618; at every bar once two swings are held.
using FibFan = SwingLevels<FibFanRule>;

}  // namespace tolvane
