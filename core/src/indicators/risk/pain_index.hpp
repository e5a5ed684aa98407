// Pain index of the last n levels: the mean of the drawdowns (peak - level)/peak below the window's
// running peak, a step whose peak is not above 0 counting as no drawdown.
#pragma once

#include <algorithm>
#include <limits>

#include "blocks/window.hpp"
#include "indicators/risk/window_member.hpp"

namespace tolvane {

struct PainIndexRule {
    static double value(const Window<double>& w) {
        double peak = -std::numeric_limits<double>::infinity();
        double total = 0.0;
        w.for_each([&](double x) {
            peak = std::max(peak, x);
            if (peak > 0.0) total += (peak - x) / peak;
        });
        return total / static_cast<double>(w.size());
    }
};

using PainIndex = WindowMember<PainIndexRule>;

}  // namespace tolvane
