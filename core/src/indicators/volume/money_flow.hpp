// Per-bar terms several volume members share: the typical price (the one `TypicalPrice` computes)
// and the money-flow multiplier.
#pragma once

#include "indicators/moving_averages/typical_price.hpp"
#include "inputs.hpp"

namespace tolvane {

/// Where the close sits in the bar's range, from -1 at the low to +1 at the high:
/// ((close - low) - (high - close)) / (high - low), and 0 for a bar without range.
inline double money_flow_multiplier(const Bar& bar) {
    const double range = bar.high - bar.low;
    if (range == 0.0) return 0.0;
    return ((bar.close - bar.low) - (bar.high - bar.close)) / range;
}

/// The Williams accumulation of one bar against the previous close: the close less the true low
/// on an up close, less the true high on a down close, and nothing on an unchanged close.
inline double williams_accumulation(const Bar& bar, double prev_close) {
    if (bar.close > prev_close) return bar.close - (bar.low < prev_close ? bar.low : prev_close);
    if (bar.close < prev_close) return bar.close - (bar.high > prev_close ? bar.high : prev_close);
    return 0.0;
}

}  // namespace tolvane
