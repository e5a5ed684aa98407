// Basis of the perpetual over spot: (mark_price - index_price) / index_price.
#pragma once

#include "indicators/derivatives/ratios.hpp"

namespace tolvane {

using FundingBasis = TickBasis<&DerivativesTick::mark_price, &DerivativesTick::index_price>;

}  // namespace tolvane
