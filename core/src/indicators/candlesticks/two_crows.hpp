// Two crows: after a white bar, two black bars, the second opening in the first's body and closing in the
// white body.
#pragma once

#include "indicators/candlesticks/candle_pattern.hpp"

namespace tolvane {

/// -1 for a white bar 1, a black bar 2 with C2 > C1, and a black bar 3 with C2 < O3 < O2 and
/// O1 < C3 < C1.
struct TwoCrows : CandlePattern<TwoCrows, 3> {
    static double rule(const Bar& b1, const Bar& b2, const Bar& b3) {
        return bearish(is_white(b1) & is_black(b2) & (b2.close > b1.close) & is_black(b3) &
                       (b2.close < b3.open) & (b3.open < b2.open) & (b1.open < b3.close) &
                       (b3.close < b1.close));
    }
};

}  // namespace tolvane
