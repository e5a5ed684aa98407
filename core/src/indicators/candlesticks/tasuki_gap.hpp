// Tasuki gap: two same-coloured bars with a gap, then an opposite bar that does not close the gap.
#pragma once

#include "indicators/candlesticks/candle_pattern.hpp"

namespace tolvane {

/// Upside (+1): white bars 1 and 2 with O2 > C1, a black bar 3 with O2 < O3 < C2 and C1 < C3 < O2.
/// Downside (-1): black bars 1 and 2 with O2 < C1, a white bar 3 with C2 < O3 < O2 and O2 < C3 < C1.
struct TasukiGap : CandlePattern<TasukiGap, 3> {
    static double rule(const Bar& b1, const Bar& b2, const Bar& b3) {
        return signal(
            is_white(b1) & is_white(b2) & (b2.open > b1.close) & is_black(b3) & (b2.open < b3.open) &
                (b3.open < b2.close) & (b1.close < b3.close) & (b3.close < b2.open),
            is_black(b1) & is_black(b2) & (b2.open < b1.close) & is_white(b3) & (b2.close < b3.open) &
                (b3.open < b2.open) & (b2.open < b3.close) & (b3.close < b1.close));
    }
};

}  // namespace tolvane
