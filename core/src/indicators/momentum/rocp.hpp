// Rate of change as a fraction over n closes.
#pragma once

#include "indicators/momentum/lagged_close.hpp"

namespace tolvane {

struct RocpRule {
    /// (x - o) / o, or 0 when o is exactly 0 (rather than an infinity).
    static double of(double x, double o) { return o == 0.0 ? 0.0 : (x - o) / o; }
};

using Rocp = LaggedCloseOscillator<RocpRule>;

}  // namespace tolvane
