// Wick ratio: upper minus lower shadow, relative to the range.
#pragma once

#include "indicators/candlesticks/candle_pattern.hpp"

namespace tolvane {

/// (upper shadow - lower shadow) / range; 0 for a bar of zero range.
struct WickRatio : CandlePattern<WickRatio, 1> {
    static double rule(const Bar& b) { return per_range(upper_shadow(b) - lower_shadow(b), b); }
};

}  // namespace tolvane
