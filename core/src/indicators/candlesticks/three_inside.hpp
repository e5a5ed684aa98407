// Three inside up and down: a harami confirmed by a third bar closing beyond the first open.
#pragma once

#include "indicators/candlesticks/candle_pattern.hpp"
#include "indicators/candlesticks/harami.hpp"

namespace tolvane {

/// Bars 1 and 2 a harami. Up (+1): the bullish harami and bar 3 white with C3 > O1; down (-1): the
/// bearish harami and bar 3 black with C3 < O1.
struct ThreeInside : CandlePattern<ThreeInside, 3> {
    static double rule(const Bar& b1, const Bar& b2, const Bar& b3) {
        const double harami = Harami::rule(b1, b2);
        return signal((harami > 0.0) & is_white(b3) & (b3.close > b1.open),
                      (harami < 0.0) & is_black(b3) & (b3.close < b1.open));
    }
};

}  // namespace tolvane
