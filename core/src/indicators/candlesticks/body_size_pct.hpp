// Body size: the body's share of the bar's range.
#pragma once

#include "indicators/candlesticks/candle_pattern.hpp"

namespace tolvane {

/// |close - open| / (high - low); 0 for a bar of zero range. A range that overflows
/// (prices beyond half the largest real) is read at half scale, where the ratio is the same and
/// finite.
struct BodySizePct : CandlePattern<BodySizePct, 1> {
    static double rule(const Bar& b) {
        return per_range(b, [](const Bar& x) { return body_length(x); });
    }
};

}  // namespace tolvane
