// Golden pocket: the band between the 0.618 and 0.65 retracements of the last two swings.
#pragma once

#include <array>
#include <cstddef>

#include "blocks/numeric.hpp"
#include "indicators/chart_patterns/fib_levels.hpp"
#include "indicators/chart_patterns/swing_tracker.hpp"

namespace tolvane {

struct GoldenPocketRule : ToolShape<2, 2, 2, false> {
    static constexpr std::array<const char*, 3> outputs{"low", "mid", "high"};
    static std::array<double, 3> levels(const SwingTracker<kCapacity>& t) {
        const auto p = t.last<2>();
        const double a = p[0].price, b = p[1].price;
        const auto edges = fib_levels(b, a - b, std::array<double, 2>{0.618, 0.65});
        const double low = min_num(edges[0], edges[1]);
        const double high = max_num(edges[0], edges[1]);
        return {low, midpoint(low, high), high};
    }
};

/// The retracements 0.618 and 0.65 from the newer swing towards the older one, as low, their
/// midpoint and high, at every bar once two swings are held.
using GoldenPocket = SwingLevels<GoldenPocketRule>;

}  // namespace tolvane
