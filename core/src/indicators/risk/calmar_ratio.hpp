// Calmar ratio of the last n returns: their mean over the largest drawdown of the equity they
// compound, 0 when there is no drawdown.
#pragma once

#include <algorithm>

#include "blocks/window.hpp"
#include "indicators/risk/compounded_drawdowns.hpp"

namespace tolvane {

struct CalmarRatioRule {
    static constexpr const char* kTooShort = "calmar ratio needs period >= 2";
    static double value(double mean, const Window<double>& w) {
        double largest = 0.0;
        for_each_compounded_drawdown(w, [&](double dd) { largest = std::max(largest, dd); });
        return largest == 0.0 ? 0.0 : mean / largest;
    }
};

using CalmarRatio = CompoundedDrawdownRatio<CalmarRatioRule>;

}  // namespace tolvane
