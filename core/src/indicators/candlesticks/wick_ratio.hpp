// Wick ratio: upper minus lower shadow, relative to the range.
#pragma once

#include "indicators/candlesticks/candle_pattern.hpp"

namespace tolvane {

/// (upper shadow - lower shadow) / range; 0 for a bar of zero range.
struct WickRatio : CandlePattern<WickRatio, 1> {
    static double rule(const Bar& b) {
        const double r = bar_range(b);
        if (r == 0.0) return 0.0;
        return (upper_shadow(b) - lower_shadow(b)) / r;
    }
};

}  // namespace tolvane
