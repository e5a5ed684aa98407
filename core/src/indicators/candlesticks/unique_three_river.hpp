// Unique three river: a long black bar, a black bar with a lower low inside its body, then a small white bar
// below the second close.
#pragma once

#include "indicators/candlesticks/candle_pattern.hpp"

namespace tolvane {

/// +1 for a black bar 1 with (O1 - C1) >= 0.5 * R1; a black bar 2 with O2 <= O1, C2 >= C1 and
/// L2 < L1; a white bar 3 with B3 <= 0.3 * R3 and H3 <= C2.
struct UniqueThreeRiver : CandlePattern<UniqueThreeRiver, 3> {
    static double rule(const Bar& b1, const Bar& b2, const Bar& b3) {
        return bullish(is_black(b1) & ((b1.open - b1.close) >= 0.5 * bar_range(b1)) & is_black(b2) &
                       (b2.open <= b1.open) & (b2.close >= b1.close) & (b2.low < b1.low) & is_white(b3) &
                       (body(b3) <= 0.3 * bar_range(b3)) & (b3.high <= b2.close));
    }
};

}  // namespace tolvane
