// Momentum: the close minus the close n accepted closes back.
#pragma once

#include "indicators/momentum/lagged_close.hpp"

namespace tolvane {

struct MomRule {
    /// x - o.
    static double of(double x, double o) { return x - o; }
};

using Mom = LaggedCloseOscillator<MomRule>;

}  // namespace tolvane
