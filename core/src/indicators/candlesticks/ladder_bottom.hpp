// Ladder bottom: three falling black bars, a black bar with an upper shadow, then a white bar opening above
// its open.
#pragma once

#include "indicators/candlesticks/candle_pattern.hpp"

namespace tolvane {

/// +1 for black bars 1 to 3 with O1 > O2 > O3 and C1 > C2 > C3, a black bar 4 with H4 > O4, and a
/// white bar 5 with O5 > O4.
struct LadderBottom : CandlePattern<LadderBottom, 5> {
    static double rule(const Bar& b1, const Bar& b2, const Bar& b3, const Bar& b4, const Bar& b5) {
        return bullish(is_black(b1) & is_black(b2) & is_black(b3) & (b1.open > b2.open) &
                       (b2.open > b3.open) & (b1.close > b2.close) & (b2.close > b3.close) & is_black(b4) &
                       (b4.high > b4.open) & is_white(b5) & (b5.open > b4.open));
    }
};

}  // namespace tolvane
