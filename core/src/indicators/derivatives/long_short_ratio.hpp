// Positioning: long_side / short_side, 0 when the short side is 0.
#pragma once

#include "indicators/derivatives/ratios.hpp"

namespace tolvane {

using LongShortRatio = TickRatio<&DerivativesTick::long_side, &DerivativesTick::short_side>;

}  // namespace tolvane
