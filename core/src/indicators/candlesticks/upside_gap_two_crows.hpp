// Upside gap two crows: after a white bar, two black bars above its close, the second engulfing the first.
#pragma once

#include "indicators/candlesticks/candle_pattern.hpp"

namespace tolvane {

/// -1 for a white bar 1, a black bar 2 with C2 > C1, and a black bar 3 with O3 > O2 and
/// C1 < C3 < C2.
struct UpsideGapTwoCrows : CandlePattern<UpsideGapTwoCrows, 3> {
    static double rule(const Bar& b1, const Bar& b2, const Bar& b3) {
        return bearish(is_white(b1) & is_black(b2) & (b2.close > b1.close) & is_black(b3) &
                       (b3.open > b2.open) & (b1.close < b3.close) & (b3.close < b2.close));
    }
};

}  // namespace tolvane
