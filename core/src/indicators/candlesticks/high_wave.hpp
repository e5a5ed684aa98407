// High wave: long shadows on both sides, whatever the body.
#pragma once

#include "indicators/candlesticks/candle_pattern.hpp"

namespace tolvane {

/// +1 when the range is positive and each shadow is at least 0.4 of it.
struct HighWave : CandlePattern<HighWave, 1> {
    static double rule(const Bar& b) {
        const double r = bar_range(b);
        return bullish((r > 0.0) & (upper_shadow(b) >= 0.4 * r) & (lower_shadow(b) >= 0.4 * r));
    }
};

}  // namespace tolvane
