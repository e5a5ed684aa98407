// Spread of the dated future over the perpetual: (futures_price - mark_price) / mark_price.
#pragma once

#include "indicators/derivatives/ratios.hpp"

namespace tolvane {

using CalendarSpread = TickBasis<&DerivativesTick::futures_price, &DerivativesTick::mark_price>;

}  // namespace tolvane
