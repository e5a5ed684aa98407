// VWAP anchored at the first bar the instance sees: the cumulative VWAP's arithmetic.
#pragma once

#include "indicators/volume/vwap.hpp"

namespace tolvane {

using AnchoredVwap = Vwap;

}  // namespace tolvane
