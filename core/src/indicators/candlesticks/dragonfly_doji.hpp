// Dragonfly doji: a doji with almost no upper shadow and a long lower one.
#pragma once

#include "indicators/candlesticks/candle_pattern.hpp"

namespace tolvane {

/// +1 for a doji whose upper shadow is at most 0.1 of the range and whose lower shadow is at least
/// half of it.
struct DragonflyDoji : CandlePattern<DragonflyDoji, 1> {
    static double rule(const Bar& b) {
        const double r = bar_range(b);
        return bullish(is_doji(b) & (upper_shadow(b) <= 0.1 * r) & (lower_shadow(b) >= 0.5 * r));
    }
};

}  // namespace tolvane
