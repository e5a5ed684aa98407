// Tristar: three dojis, the middle one's body midpoint below or above both others.
#pragma once

#include "indicators/candlesticks/candle_pattern.hpp"

namespace tolvane {

/// Three dojis. Bullish (+1): M2 < M1 and M2 < M3; bearish (-1): M2 > M1 and M2 > M3.
struct Tristar : CandlePattern<Tristar, 3> {
    static double rule(const Bar& b1, const Bar& b2, const Bar& b3) {
        const bool dojis = is_doji(b1) & is_doji(b2) & is_doji(b3);
        const double m1 = body_midpoint(b1);
        const double m2 = body_midpoint(b2);
        const double m3 = body_midpoint(b3);
        return signal(dojis & (m2 < m1) & (m2 < m3), dojis & (m2 > m1) & (m2 > m3));
    }
};

}  // namespace tolvane
