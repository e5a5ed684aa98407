// Abandoned baby: a doji gapped away from the bars on both sides.
#pragma once

#include "indicators/candlesticks/candle_pattern.hpp"

namespace tolvane {

/// Bar 2 a doji relative to its prices: |B2| <= 0.001 * max(|O2|, |C2|). Bullish (+1): bar 1 black
/// with L1 > H2, bar 3 white with L3 > H2; bearish (-1): bar 1 white with L2 > H1, bar 3 black with
/// L2 > H3.
struct AbandonedBaby : CandlePattern<AbandonedBaby, 3> {
    static constexpr double kDojiTolerance = 0.001;

    static double rule(const Bar& b1, const Bar& b2, const Bar& b3) {
        const bool star = nearly_equal(b2.open, b2.close, kDojiTolerance);
        return signal(star & is_black(b1) & (b1.low > b2.high) & is_white(b3) & (b3.low > b2.high),
                      star & is_white(b1) & (b2.low > b1.high) & is_black(b3) & (b2.low > b3.high));
    }
};

}  // namespace tolvane
