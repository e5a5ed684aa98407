// Concealing baby swallow: two black marubozu, then two black bars, the last engulfing the third.
#pragma once

#include "indicators/candlesticks/candle_pattern.hpp"

namespace tolvane {

/// +1 for bars 1 and 2 black marubozu (positive range, H - O and C - L each at most 0.05 of it), a
/// black bar 3 with O3 < C2 and H3 > C2, and a black bar 4 with O4 > H3 and C4 < L3.
struct ConcealingBabySwallow : CandlePattern<ConcealingBabySwallow, 4> {
    static double rule(const Bar& b1, const Bar& b2, const Bar& b3, const Bar& b4) {
        return bullish(black_marubozu(b1) & black_marubozu(b2) & is_black(b3) & (b3.open < b2.close) &
                       (b3.high > b2.close) & is_black(b4) & (b4.open > b3.high) & (b4.close < b3.low));
    }

  private:
    static bool black_marubozu(const Bar& b) {
        const double r = bar_range(b);
        return (r > 0.0) & is_black(b) & (b.high - b.open <= 0.05 * r) & (b.close - b.low <= 0.05 * r);
    }
};

}  // namespace tolvane
