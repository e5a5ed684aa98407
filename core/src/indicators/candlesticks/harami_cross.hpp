// Harami cross: a doji inside the body of a bar that is not a doji.
#pragma once

#include "indicators/candlesticks/candle_pattern.hpp"

namespace tolvane {

/// Bar 1 not a doji (a zero range counts as not a doji), bar 2 a doji whose open and close both lie
/// in [bodyBottom 1, bodyTop 1]: +1 when O1 > C1, otherwise -1.
struct HaramiCross : CandlePattern<HaramiCross, 2> {
    static double rule(const Bar& b1, const Bar& b2) {
        const double top = body_top(b1);
        const double bottom = body_bottom(b1);
        const bool shape = !is_doji(b1) & is_doji(b2) & (b2.open >= bottom) & (b2.open <= top) &
                           (b2.close >= bottom) & (b2.close <= top);
        const bool falling = b1.open > b1.close;
        return signal(shape & falling, shape & !falling);
    }
};

}  // namespace tolvane
