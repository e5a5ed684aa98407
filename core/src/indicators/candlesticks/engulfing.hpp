// Engulfing: a body that engulfs the previous, opposite-coloured body.
#pragma once

#include "indicators/candlesticks/candle_pattern.hpp"

namespace tolvane {

/// The first body non-zero and strictly shorter than the second. Bullish (+1): a black bar, then a
/// white one with C2 >= O1 and O2 <= C1; bearish (-1): a white bar, then a black one with C2 <= O1
/// and O2 >= C1.
struct Engulfing : CandlePattern<Engulfing, 2> {
    static double rule(const Bar& b1, const Bar& b2) {
        const bool sized = (body(b1) != 0.0) & (body_length(b1) < body_length(b2));
        return signal(sized & is_black(b1) & is_white(b2) & (b2.close >= b1.open) & (b2.open <= b1.close),
                      sized & is_white(b1) & is_black(b2) & (b2.close <= b1.open) & (b2.open >= b1.close));
    }
};

}  // namespace tolvane
