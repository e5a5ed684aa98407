// Tweezer bottom and top: two bars with matching lows or matching highs.
#pragma once

#include "indicators/candlesticks/candle_pattern.hpp"

namespace tolvane {

/// +1 (bottom) when the lows match within 0.001 of the larger magnitude; otherwise -1 (top) when the
/// highs do. The bottom test comes first; colours are not looked at.
struct Tweezer : CandlePattern<Tweezer, 2> {
    static constexpr double kTolerance = 0.001;

    static double rule(const Bar& b1, const Bar& b2) {
        const bool bottom = nearly_equal(b1.low, b2.low, kTolerance);
        const bool top = nearly_equal(b1.high, b2.high, kTolerance);
        return signal(bottom, !bottom & top);
    }
};

}  // namespace tolvane
