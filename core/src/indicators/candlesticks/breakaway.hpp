// Breakaway: a gap in the direction of a run of three bars, then a bar closing back into the gap.
#pragma once

#include "indicators/candlesticks/candle_pattern.hpp"

namespace tolvane {

/// Bullish (+1): O1 > C1; C1 > O2; O2 > C2; H2 > H3; L2 > L3; H3 > H4; L3 > L4; O4 > C4;
/// C1 > C5; C5 > O2; C5 > O5. Bearish (-1), the mirror: C1 > O1; O2 > C1; C2 > O2; H3 > H2;
/// L3 > L2; H4 > H3; L4 > L3; C4 > O4; C5 > C1; O2 > C5; O5 > C5. Bar 3's colour is free.
struct Breakaway : CandlePattern<Breakaway, 5> {
    static double rule(const Bar& b1, const Bar& b2, const Bar& b3, const Bar& b4, const Bar& b5) {
        return signal(
            (b1.open > b1.close) & (b1.close > b2.open) & (b2.open > b2.close) & (b2.high > b3.high) &
                (b2.low > b3.low) & (b3.high > b4.high) & (b3.low > b4.low) & (b4.open > b4.close) &
                (b1.close > b5.close) & (b5.close > b2.open) & (b5.close > b5.open),
            (b1.close > b1.open) & (b2.open > b1.close) & (b2.close > b2.open) & (b3.high > b2.high) &
                (b3.low > b2.low) & (b4.high > b3.high) & (b4.low > b3.low) & (b4.close > b4.open) &
                (b5.close > b1.close) & (b2.open > b5.close) & (b5.open > b5.close));
    }
};

}  // namespace tolvane
