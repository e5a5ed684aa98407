// Downside gap three methods: two black bars with a gap, then a white bar closing the gap.
#pragma once

#include "indicators/candlesticks/candle_pattern.hpp"

namespace tolvane {

/// -1 for black bars 1 and 2 with O2 < C1, and a white bar 3 with C2 < O3 < O2 and C1 < C3 < O1.
struct DownsideGapThreeMethods : CandlePattern<DownsideGapThreeMethods, 3> {
    static double rule(const Bar& b1, const Bar& b2, const Bar& b3) {
        return bearish(is_black(b1) & is_black(b2) & (b2.open < b1.close) & is_white(b3) &
                       (b2.close < b3.open) & (b3.open < b2.open) & (b1.close < b3.close) &
                       (b3.close < b1.open));
    }
};

}  // namespace tolvane
