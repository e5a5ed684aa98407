// Open interest over the positioning of both sides (long plus short); 0 unless that sum is above 0.
#pragma once

#include "indicators/derivatives/ratios.hpp"

namespace tolvane {

using EstimatedLeverageRatio = TickShareRatio<&DerivativesTick::open_interest, &DerivativesTick::long_side,
                                              &DerivativesTick::short_side>;

}  // namespace tolvane
