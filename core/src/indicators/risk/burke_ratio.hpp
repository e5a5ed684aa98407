// Burke ratio of the last n returns: their mean over the root of the summed (not averaged) squared
// drawdowns of the equity they compound, 0 when there is no drawdown.
#pragma once

#include <cmath>

#include "blocks/window.hpp"
#include "indicators/risk/compounded_drawdowns.hpp"

namespace tolvane {

struct BurkeRatioRule {
    static constexpr const char* kTooShort = "burke ratio needs period >= 2";
    static double value(double mean, const Window<double>& w) {
        double squares = 0.0;
        for_each_compounded_drawdown(w, [&](double dd) { squares += dd * dd; });
        return squares > 0.0 ? mean / std::sqrt(squares) : 0.0;
    }
};

using BurkeRatio = CompoundedDrawdownRatio<BurkeRatioRule>;

}  // namespace tolvane
