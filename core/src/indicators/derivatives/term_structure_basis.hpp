// Basis of the dated future over spot: (futures_price - index_price) / index_price.
#pragma once

#include "indicators/derivatives/ratios.hpp"

namespace tolvane {

using TermStructureBasis = TickBasis<&DerivativesTick::futures_price, &DerivativesTick::index_price>;

}  // namespace tolvane
