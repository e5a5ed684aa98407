// Homing pigeon: a black body inside the previous, longer black body.
#pragma once

#include "indicators/candlesticks/candle_pattern.hpp"

namespace tolvane {

/// +1 when both bars are black, C2 >= C1, O2 <= O1 and the first body is strictly longer.
struct HomingPigeon : CandlePattern<HomingPigeon, 2> {
    static double rule(const Bar& b1, const Bar& b2) {
        return bullish(is_black(b1) & is_black(b2) & (b2.close >= b1.close) & (b2.open <= b1.open) &
                       ((b1.open - b1.close) > (b2.open - b2.close)));
    }
};

}  // namespace tolvane
