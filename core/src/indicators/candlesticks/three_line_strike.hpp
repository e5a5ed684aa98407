// Three-line strike: three advancing (or declining) bars wiped out by a fourth opposite bar.
#pragma once

#include "indicators/candlesticks/candle_pattern.hpp"

namespace tolvane {

/// Bullish (+1): bars 1 to 3 three white bars with rising closes, each opening within the previous
/// body, and a black bar 4 with O4 > C3 and C4 < O1. Bearish (-1): the declining black mirror, and a
/// white bar 4 with O4 < C3 and C4 > O1.
struct ThreeLineStrike : CandlePattern<ThreeLineStrike, 4> {
    static double rule(const Bar& b1, const Bar& b2, const Bar& b3, const Bar& b4) {
        return signal(
            three_advancing_white(b1, b2, b3) & is_black(b4) & (b4.open > b3.close) & (b4.close < b1.open),
            three_declining_black(b1, b2, b3) & is_white(b4) & (b4.open < b3.close) & (b4.close > b1.open));
    }
};

}  // namespace tolvane
