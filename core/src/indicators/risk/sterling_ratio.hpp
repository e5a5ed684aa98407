// Sterling ratio of the last n returns: their mean over the average drawdown of the equity they
// compound, 0 when that average is not above 0.
#pragma once

#include "blocks/window.hpp"
#include "indicators/risk/compounded_drawdowns.hpp"

namespace tolvane {

struct SterlingRatioRule {
    static constexpr const char* kTooShort = "sterling ratio needs period >= 2";
    static double value(double mean, const Window<double>& w) {
        double total = 0.0;
        for_each_compounded_drawdown(w, [&](double dd) { total += dd; });
        const double average = total / static_cast<double>(w.size());
        return average > 0.0 ? mean / average : 0.0;
    }
};

using SterlingRatio = CompoundedDrawdownRatio<SterlingRatioRule>;

}  // namespace tolvane
