// Gravestone doji: a doji with almost no lower shadow and a long upper one.
#pragma once

#include "indicators/candlesticks/candle_pattern.hpp"

namespace tolvane {

/// -1 for a doji whose lower shadow is at most 0.1 of the range and whose upper shadow is at least
/// half of it.
struct GravestoneDoji : CandlePattern<GravestoneDoji, 1> {
    static double rule(const Bar& b) {
        const double r = bar_range(b);
        return bearish(is_doji(b) & (lower_shadow(b) <= 0.1 * r) & (upper_shadow(b) >= 0.5 * r));
    }
};

}  // namespace tolvane
