// Ratio of the close to the close n closes back, times 100.
#pragma once

#include "indicators/momentum/lagged_close.hpp"

namespace tolvane {

struct Rocr100Rule {
    /// x / o * 100, or 0 when o is exactly 0 (rather than an infinity).
    static double of(double x, double o) { return o == 0.0 ? 0.0 : x / o * 100.0; }
};

using Rocr100 = LaggedCloseOscillator<Rocr100Rule>;

}  // namespace tolvane
