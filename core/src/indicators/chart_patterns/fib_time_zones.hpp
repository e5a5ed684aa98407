// Fibonacci time zones: whether the bars since the last swing are a Fibonacci number, and how many
// bars remain to the next one.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "blocks/parameter_checks.hpp"
#include "indicators/chart_patterns/fib_levels.hpp"
#include "indicators/chart_patterns/swing_tracker.hpp"

namespace tolvane {

struct FibTimeZonesRule : ToolShape<2, 1, 2, true> {
    static constexpr std::array<const char*, 2> outputs{"on_zone", "bars_to_next"};
    static std::array<double, 2> levels(const SwingTracker<kCapacity>& t) {
        const std::uint64_t g = t.now() - t.swings().back().index;
        // Walk the sequence 1, 2, 3, 5, 8, ... to its first number above g. Starting at 1 makes g = 0
        // one bar from the next zone; past g = 0 the 1 never exceeds g, so the next zone is the first
        // of 2, 3, 5, ... above it. (Saturating: g is far below the largest 64-bit Fibonacci number.)
        std::uint64_t a = 1;
        std::uint64_t b = 2;
        bool on_zone = false;
        while (a <= g) {
            on_zone = on_zone || a == g;
            const std::uint64_t next = saturating_add(a, b);
            a = b;
            b = next;
        }
        return {on_zone ? 1.0 : 0.0, static_cast<double>(a - g)};
    }
};

/// g = bars since the newest swing: on_zone 1 when g is in 1, 2, 3, 5, 8, ... (else 0), and
/// bars_to_next the distance to the next such number (1 when g = 0); at every bar once a swing exists.
using FibTimeZones = SwingLevels<FibTimeZonesRule>;

}  // namespace tolvane
