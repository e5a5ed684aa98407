// Piercing line and dark cloud cover: a gap against the first bar, then a close past its body midpoint.
#pragma once

#include "indicators/candlesticks/candle_pattern.hpp"

namespace tolvane {

/// Piercing (+1): bar 1 black, bar 2 white opening below L1 and closing strictly between M1 and O1.
/// Dark cloud (-1): bar 1 white, bar 2 black opening above H1 and closing strictly between O1 and M1.
struct PiercingDarkCloud : CandlePattern<PiercingDarkCloud, 2> {
    static double rule(const Bar& b1, const Bar& b2) {
        const double m1 = body_midpoint(b1);
        return signal(
            is_black(b1) & is_white(b2) & (b2.open < b1.low) & (m1 < b2.close) & (b2.close < b1.open),
            is_white(b1) & is_black(b2) & (b2.open > b1.high) & (b1.open < b2.close) & (b2.close < m1));
    }
};

}  // namespace tolvane
