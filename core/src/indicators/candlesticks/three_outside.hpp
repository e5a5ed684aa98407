// Three outside up and down: an engulfing pair confirmed by a third bar closing beyond the second.
#pragma once

#include "indicators/candlesticks/candle_pattern.hpp"
#include "indicators/candlesticks/engulfing.hpp"

namespace tolvane {

/// Bars 1 and 2 an engulfing pair. Up (+1): the bullish one and bar 3 white with C3 > C2; down (-1):
/// the bearish one and bar 3 black with C3 < C2.
struct ThreeOutside : CandlePattern<ThreeOutside, 3> {
    static double rule(const Bar& b1, const Bar& b2, const Bar& b3) {
        const double engulfing = Engulfing::rule(b1, b2);
        return signal((engulfing > 0.0) & is_white(b3) & (b3.close > b2.close),
                      (engulfing < 0.0) & is_black(b3) & (b3.close < b2.close));
    }
};

}  // namespace tolvane
