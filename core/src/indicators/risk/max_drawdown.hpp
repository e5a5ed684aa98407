// Maximum drawdown of the last n levels: the largest fall (peak - level)/peak below the running peak of
// the window, as a positive fraction. A step whose peak is not above 0 has no drawdown.
#pragma once

#include <algorithm>
#include <limits>

#include "blocks/window.hpp"
#include "indicators/risk/window_member.hpp"

namespace tolvane {

struct MaxDrawdownRule {
    static double value(const Window<double>& w) {
        double peak = -std::numeric_limits<double>::infinity();
        double largest = 0.0;
        w.for_each([&](double x) {
            peak = std::max(peak, x);
            if (peak > 0.0) largest = std::max(largest, (peak - x) / peak);
        });
        return largest;
    }
};

using MaxDrawdown = WindowMember<MaxDrawdownRule>;

}  // namespace tolvane
