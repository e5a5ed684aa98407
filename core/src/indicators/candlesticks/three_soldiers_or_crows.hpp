// Three white soldiers and three black crows.
#pragma once

#include "indicators/candlesticks/candle_pattern.hpp"

namespace tolvane {

/// Soldiers (+1): three white bars with rising closes, each opening within the previous body; crows
/// (-1): three black bars with falling closes, each opening within the previous body.
struct ThreeSoldiersOrCrows : CandlePattern<ThreeSoldiersOrCrows, 3> {
    static double rule(const Bar& b1, const Bar& b2, const Bar& b3) {
        return signal(three_advancing_white(b1, b2, b3), three_declining_black(b1, b2, b3));
    }
};

}  // namespace tolvane
