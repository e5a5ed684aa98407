// Cypher: the harmonic pattern measured from X: AB/XA in [0.382, 0.618], XC/XA in [1.272, 1.414] and
// CD/XC in [0.74, 0.83].
#pragma once

#include <cstddef>
#include <span>

#include "indicators/chart_patterns/harmonic_ratios.hpp"
#include "indicators/chart_patterns/swing_tracker.hpp"

namespace tolvane {

struct CypherRule {
    static constexpr std::size_t kSwings = 5;
    static double value(std::span<const Swing, 5> p) {
        const double x = p[0].price, a = p[1].price, b = p[2].price, c = p[3].price, d = p[4].price;
        const bool fits = in_interval(leg_ratio(a, b, x, a), 0.382, 0.618) &&
                          in_interval(leg_ratio(x, c, x, a), 1.272, 1.414) &&
                          in_interval(leg_ratio(c, d, x, c), 0.74, 0.83);
        return fits ? bullish_if_low(p[4]) : 0.0;
    }
};

/// On the bar that confirms D: +1 when X, A, B, C, D fit and D is a low, -1 when D is a high; 0 on
/// any other bar once five swings are held.
using Cypher = SwingPattern<CypherRule>;

}  // namespace tolvane
