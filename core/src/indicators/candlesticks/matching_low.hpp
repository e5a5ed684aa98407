// Matching low: two black bars closing at nearly the same price.
#pragma once

#include "indicators/candlesticks/candle_pattern.hpp"

namespace tolvane {

/// +1 when both bars are black and |C2 - C1| is at most 0.05 of the two ranges' average.
struct MatchingLow : CandlePattern<MatchingLow, 2> {
    static double rule(const Bar& b1, const Bar& b2) {
        return bullish(is_black(b1) & is_black(b2) &
                       (std::fabs(b2.close - b1.close) <= 0.05 * midpoint(bar_range(b1), bar_range(b2))));
    }
};

}  // namespace tolvane
