// Fibonacci arcs: retracements of the last move that close in on the newer swing as time passes,
// reaching it one move's length of bars after that swing.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>

#include "indicators/chart_patterns/fib_levels.hpp"
#include "indicators/chart_patterns/swing_tracker.hpp"

namespace tolvane {

struct FibArcsRule : ToolShape<2, 2, 2, true> {
    static constexpr std::array<const char*, 3> outputs{"arc_382", "arc_500", "arc_618"};
    static std::array<double, 3> levels(const SwingTracker<kCapacity>& t) {
        static constexpr std::array<double, 3> kRatios{0.382, 0.5, 0.618};
        const auto p = t.last<2>();
        const double v = bars_between(p[1].index, t.now()) / bars_between(p[0].index, p[1].index);
        const double w = std::sqrt(std::fmax(1.0 - v * v, 0.0));
        return scaled_fib_levels(p[1].price, p[0].price - p[1].price, w, kRatios);
    }
};

/// P2 + x (P1 - P2) w for the last two swings, with v the bars since P2 over the bars from P1 to P2
/// and w = sqrt(max(1 - v^2, 0)), x = 0.382, 0.5 and 0.618; at every bar once two swings are held.
using FibArcs = SwingLevels<FibArcsRule>;

}  // namespace tolvane
