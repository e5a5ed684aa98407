// AutoFib: the retracement levels of the largest move among the last six swings.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>

#include "indicators/chart_patterns/fib_levels.hpp"
#include "indicators/chart_patterns/fib_retracement.hpp"
#include "indicators/chart_patterns/swing_tracker.hpp"

namespace tolvane {

struct AutoFibRule : ToolShape<6, 2, 2, false> {
    static constexpr auto outputs = kRetracementFields;
    static std::array<double, 7> levels(const SwingTracker<kCapacity>& t) {
        const auto s = t.swings();
        std::size_t best = 0;
        double largest = -1.0;
        for (std::size_t i = 0; i + 1 < s.size(); ++i) {
            const double move = std::fabs(s[i + 1].price - s[i].price);
            if (move >= largest) {  // a later pair wins a tie
                largest = move;
                best = i;
            }
        }
        return retracement_levels(s[best].price, s[best + 1].price);
    }
};

/// Among the consecutive pairs of the swings held (up to six), the one with the largest move (the
/// later on a tie); its retracement levels, at every bar once two swings are held.
using AutoFib = SwingLevels<AutoFibRule>;

}  // namespace tolvane
