// Rising three methods: a long white bar, three small bars inside its range, then a white bar closing above
// it.
#pragma once

#include "indicators/candlesticks/candle_pattern.hpp"

namespace tolvane {

/// +1 for R1 > 0 and (C1 - O1) >= 0.5 * R1; bars 2 to 4 each with |Bk| < (C1 - O1), Hk <= H1 and
/// Lk >= L1; and a white bar 5 with C5 > C1.
struct RisingThreeMethods : CandlePattern<RisingThreeMethods, 5> {
    static double rule(const Bar& b1, const Bar& b2, const Bar& b3, const Bar& b4, const Bar& b5) {
        return bullish(three_methods_rest(b1, b1.close - b1.open, b2, b3, b4) & is_white(b5) &
                       (b5.close > b1.close));
    }
};

}  // namespace tolvane
