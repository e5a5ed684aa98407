// Premium of the perpetual over spot: (mark_price - index_price) / index_price, the same reading as
// `FundingBasis` under the name traders quote it by.
#pragma once

#include "indicators/derivatives/ratios.hpp"

namespace tolvane {

using PerpetualPremiumIndex = TickBasis<&DerivativesTick::mark_price, &DerivativesTick::index_price>;

}  // namespace tolvane
