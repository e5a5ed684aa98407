// Wick ratio: upper minus lower shadow, relative to the range.
#pragma once

#include "indicators/candlesticks/candle_pattern.hpp"

namespace tolvane {

/// (upper shadow - lower shadow) / range; 0 for a bar of zero range. A range that overflows
/// (prices beyond half the largest real) is read at half scale, where the ratio is the same and
/// finite.
struct WickRatio : CandlePattern<WickRatio, 1> {
    static double rule(const Bar& b) {
        return per_range(b, [](const Bar& x) { return upper_shadow(x) - lower_shadow(x); });
    }
};

}  // namespace tolvane
