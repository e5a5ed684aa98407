// Kicking: two opposite marubozu-like bars with a gap between them.
#pragma once

#include "indicators/candlesticks/candle_pattern.hpp"

namespace tolvane {

/// Both bars with a positive range and a body of at least 0.95 of it. Bullish (+1): black then
/// white, with L2 > H1; bearish (-1): white then black, with L1 > H2.
struct Kicking : CandlePattern<Kicking, 2> {
    static double rule(const Bar& b1, const Bar& b2) {
        const bool shaven = long_body(b1, 0.95) & long_body(b2, 0.95);
        return signal(shaven & is_black(b1) & is_white(b2) & (b2.low > b1.high),
                      shaven & is_white(b1) & is_black(b2) & (b1.low > b2.high));
    }
};

}  // namespace tolvane
