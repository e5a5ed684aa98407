// Separating lines: an opposite-coloured belt hold opening at the previous bar's open.
#pragma once

#include "indicators/candlesticks/candle_pattern.hpp"

namespace tolvane {

/// R1 > 0 and |O2 - O1| <= 0.05 * R1, and bar 2 a belt hold (a body of at least half its positive
/// range, opening within 0.05 of it of its far end). Bullish (+1): bar 1 black and bar 2 a white belt
/// hold; bearish (-1): bar 1 white and bar 2 a black belt hold.
struct SeparatingLines : CandlePattern<SeparatingLines, 2> {
    static double rule(const Bar& b1, const Bar& b2) {
        const double r1 = bar_range(b1);
        const bool same_open = (r1 > 0.0) & (std::fabs(b2.open - b1.open) <= 0.05 * r1);
        const double hold = shaven_open(b2, 0.5);
        return signal(same_open & (hold > 0.0) & is_black(b1), same_open & (hold < 0.0) & is_white(b1));
    }
};

}  // namespace tolvane
