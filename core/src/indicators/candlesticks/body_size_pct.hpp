// Body size: the body's share of the bar's range.
#pragma once

#include "indicators/candlesticks/candle_pattern.hpp"

namespace tolvane {

/// |close - open| / (high - low); 0 for a bar of zero range.
struct BodySizePct : CandlePattern<BodySizePct, 1> {
    static double rule(const Bar& b) { return per_range(body_length(b), b); }
};

}  // namespace tolvane
