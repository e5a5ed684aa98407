// Rickshaw man: a long-legged doji whose body sits near the middle of the range.
#pragma once

#include "indicators/candlesticks/candle_pattern.hpp"

namespace tolvane {

/// +1 for a long-legged doji whose body midpoint lies between 0.4 and 0.6 of the range above the
/// low (both inclusive).
struct RickshawMan : CandlePattern<RickshawMan, 1> {
    static double rule(const Bar& b) {
        if (!long_legged_doji(b)) return 0.0;
        const double position = (body_midpoint(b) - b.low) / bar_range(b);  // the range is positive here
        return position >= 0.4 && position <= 0.6 ? 1.0 : 0.0;
    }
};

}  // namespace tolvane
