// Stick sandwich: a white bar between two black bars closing at about the same price.
#pragma once

#include "indicators/candlesticks/candle_pattern.hpp"

namespace tolvane {

/// +1 for a black bar 1, a white bar 2 with L2 > C1, and a black bar 3 with |C3 - C1| <= 0.1 * R1.
struct StickSandwich : CandlePattern<StickSandwich, 3> {
    static double rule(const Bar& b1, const Bar& b2, const Bar& b3) {
        return bullish(is_black(b1) & is_white(b2) & (b2.low > b1.close) & is_black(b3) &
                       (std::fabs(b3.close - b1.close) <= 0.1 * bar_range(b1)));
    }
};

}  // namespace tolvane
