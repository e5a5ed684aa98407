// Ratio of the close to the close n closes back.
#pragma once

#include "indicators/momentum/lagged_close.hpp"

namespace tolvane {

struct RocrRule {
    /// x / o, or 0 when o is exactly 0 (rather than an infinity).
    static double of(double x, double o) { return o == 0.0 ? 0.0 : x / o; }
};

using Rocr = LaggedCloseOscillator<RocrRule>;

}  // namespace tolvane
