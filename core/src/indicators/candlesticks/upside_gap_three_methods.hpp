// Upside gap three methods: two white bars with a gap, then a black bar closing the gap.
#pragma once

#include "indicators/candlesticks/candle_pattern.hpp"

namespace tolvane {

/// +1 for white bars 1 and 2 with O2 > C1, and a black bar 3 with O2 < O3 < C2 and O1 < C3 < C1.
struct UpsideGapThreeMethods : CandlePattern<UpsideGapThreeMethods, 3> {
    static double rule(const Bar& b1, const Bar& b2, const Bar& b3) {
        return bullish(is_white(b1) & is_white(b2) & (b2.open > b1.close) & is_black(b3) &
                       (b2.open < b3.open) & (b3.open < b2.close) & (b1.open < b3.close) &
                       (b3.close < b1.close));
    }
};

}  // namespace tolvane
