// Falling three methods: a long black bar, three small bars inside its range, then a black bar closing below
// it.
#pragma once

#include "indicators/candlesticks/candle_pattern.hpp"

namespace tolvane {

/// -1 for R1 > 0 and (O1 - C1) >= 0.5 * R1; bars 2 to 4 each with |Bk| < (O1 - C1), Hk <= H1 and
/// Lk >= L1; and a black bar 5 with C5 < C1.
struct FallingThreeMethods : CandlePattern<FallingThreeMethods, 5> {
    static double rule(const Bar& b1, const Bar& b2, const Bar& b3, const Bar& b4, const Bar& b5) {
        return bearish(three_methods_rest(b1, b1.open - b1.close, b2, b3, b4) & is_black(b5) &
                       (b5.close < b1.close));
    }
};

}  // namespace tolvane
