// Rickshaw man: a long-legged doji whose body sits near the middle of the range.
#pragma once

#include "indicators/candlesticks/candle_pattern.hpp"

namespace tolvane {

/// +1 for a long-legged doji whose body midpoint lies between 0.4 and 0.6 of the range above the
/// low (both inclusive).
struct RickshawMan : CandlePattern<RickshawMan, 1> {
    static double rule(const Bar& b) {
        const double r = bar_range(b);
        // The position is only read when the range is positive; dividing by 1 otherwise keeps the
        // evaluation free of a division by zero without a branch.
        const double position = (body_midpoint(b) - b.low) / (r > 0.0 ? r : 1.0);
        return bullish(long_legged_doji(b) & (position >= 0.4) & (position <= 0.6));
    }
};

}  // namespace tolvane
