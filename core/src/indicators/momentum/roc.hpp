// Rate of change in percent over n closes.
#pragma once

#include "indicators/momentum/lagged_close.hpp"

namespace tolvane {

struct RocRule {
    /// (x - o) / o * 100, or 0 when o is exactly 0 (rather than an infinity).
    static double of(double x, double o) { return o == 0.0 ? 0.0 : (x - o) / o * 100.0; }
};

using Roc = LaggedCloseOscillator<RocRule>;

}  // namespace tolvane
