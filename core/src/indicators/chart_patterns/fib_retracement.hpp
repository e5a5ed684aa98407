// Fibonacci retracement: the levels at the usual ratios between the last two swings.
#pragma once

#include <array>
#include <cstddef>

#include "indicators/chart_patterns/fib_levels.hpp"
#include "indicators/chart_patterns/swing_tracker.hpp"

namespace tolvane {

/// The retracement levels from the newer swing price b back towards the older a: b + x (a - b) for
/// x = 0, 0.236, 0.382, 0.5, 0.618, 0.786 and 1.
inline std::array<double, 7> retracement_levels(double a, double b) {
    static constexpr std::array<double, 7> kRatios{0.0, 0.236, 0.382, 0.5, 0.618, 0.786, 1.0};
    return fib_levels(b, a - b, kRatios);
}

inline constexpr std::array<const char*, 7> kRetracementFields{
    "level_0", "level_236", "level_382", "level_500", "level_618", "level_786", "level_1000"};

struct FibRetracementRule : ToolShape<2, 2, 2, false> {
    static constexpr auto outputs = kRetracementFields;
    static std::array<double, 7> levels(const SwingTracker<kCapacity>& t) {
        const auto p = t.last<2>();
        return retracement_levels(p[0].price, p[1].price);
    }
};

/// The retracement levels between the last two swings (older A, newer B), at every bar once two
/// swings are held.
using FibRetracement = SwingLevels<FibRetracementRule>;

}  // namespace tolvane
