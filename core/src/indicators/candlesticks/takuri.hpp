// Takuri: a doji with almost no upper shadow and a very long lower one.
#pragma once

#include "indicators/candlesticks/candle_pattern.hpp"

namespace tolvane {

/// +1 for a doji whose upper shadow is at most 0.05 of the range and whose lower shadow is at least
/// 0.7 of it.
struct Takuri : CandlePattern<Takuri, 1> {
    static double rule(const Bar& b) {
        const double r = bar_range(b);
        return bullish(is_doji(b) & (upper_shadow(b) <= 0.05 * r) & (lower_shadow(b) >= 0.7 * r));
    }
};

}  // namespace tolvane
