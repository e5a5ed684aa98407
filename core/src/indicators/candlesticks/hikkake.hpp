// Hikkake: an inside bar followed by a false breakout.
#pragma once

#include "indicators/candlesticks/candle_pattern.hpp"

namespace tolvane {

/// Bar 2 inside bar 1 (H2 < H1 and L2 > L1). Bullish (+1): H3 < H2 and L3 < L2; bearish (-1):
/// H3 > H2 and L3 > L2.
struct Hikkake : CandlePattern<Hikkake, 3> {
    static double rule(const Bar& b1, const Bar& b2, const Bar& b3) {
        const bool inside = (b2.high < b1.high) & (b2.low > b1.low);
        return signal(inside & (b3.high < b2.high) & (b3.low < b2.low),
                      inside & (b3.high > b2.high) & (b3.low > b2.low));
    }
};

}  // namespace tolvane
