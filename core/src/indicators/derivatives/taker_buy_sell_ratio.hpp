// Taker flow: taker_buy_volume / taker_sell_volume, 0 when no taker sold.
#pragma once

#include "indicators/derivatives/ratios.hpp"

namespace tolvane {

using TakerBuySellRatio = TickRatio<&DerivativesTick::taker_buy_volume, &DerivativesTick::taker_sell_volume>;

}  // namespace tolvane
