// Martin ratio of the last n returns: their mean over the ulcer measure of the equity they compound,
// u = sqrt(Σ(100 dd)^2 / n) with the drawdowns in percent; 0 when there is no drawdown.
#pragma once

#include <cmath>

#include "blocks/window.hpp"
#include "indicators/risk/compounded_drawdowns.hpp"

namespace tolvane {

struct MartinRatioRule {
    static constexpr const char* kTooShort = "martin ratio needs period >= 2";
    static double value(double mean, const Window<double>& w) {
        double squares = 0.0;
        for_each_compounded_drawdown(w, [&](double dd) {
            const double percent = 100.0 * dd;
            squares += percent * percent;
        });
        const double ulcer_squared = squares / static_cast<double>(w.size());
        return ulcer_squared > 0.0 ? mean / std::sqrt(ulcer_squared) : 0.0;
    }
};

using MartinRatio = CompoundedDrawdownRatio<MartinRatioRule>;

}  // namespace tolvane
