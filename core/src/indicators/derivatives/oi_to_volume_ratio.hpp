// Open interest over the step's taker volume (buys plus sells); 0 unless that volume is above 0.
#pragma once

#include "indicators/derivatives/ratios.hpp"

namespace tolvane {

using OiToVolumeRatio = TickShareRatio<&DerivativesTick::open_interest, &DerivativesTick::taker_buy_volume,
                                       &DerivativesTick::taker_sell_volume>;

}  // namespace tolvane
