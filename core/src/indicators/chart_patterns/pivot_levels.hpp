// The floor-trader arithmetic that the pivot members share: the pivot of a bar and the first two
// resistance and support levels around a pivot.
#pragma once

#include <array>

#include "inputs.hpp"

namespace tolvane {

/// (H + L + C) / 3, summed in that order.
inline double typical_pivot(const Bar& bar) {
    return (bar.high + bar.low + bar.close) / 3.0;
}

/// r1 = 2 pp - L, r2 = pp + (H - L), s1 = 2 pp - H, s2 = pp - (H - L), in that order.
inline std::array<double, 4> floor_levels(double pp, const Bar& bar) {
    const double range = bar.high - bar.low;
    return {2.0 * pp - bar.low, pp + range, 2.0 * pp - bar.high, pp - range};
}

}  // namespace tolvane
