// Doji star: a long body followed by a doji beyond its close.
#pragma once

#include "indicators/candlesticks/candle_pattern.hpp"

namespace tolvane {

/// Bar 1 with a positive range and a body of at least half of it, bar 2 a doji. Bullish (+1): bar 1
/// black and C1 > bodyTop 2; bearish (-1): bar 1 white and C1 < bodyBottom 2.
struct DojiStar : CandlePattern<DojiStar, 2> {
    static double rule(const Bar& b1, const Bar& b2) {
        const bool shape = long_body(b1, 0.5) & is_doji(b2);
        return signal(shape & is_black(b1) & (b1.close > body_top(b2)),
                      shape & is_white(b1) & (b1.close < body_bottom(b2)));
    }
};

}  // namespace tolvane
