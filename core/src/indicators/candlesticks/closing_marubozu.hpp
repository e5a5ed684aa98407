// Closing marubozu: a long body that closes at (or very near) the bar's extreme.
#pragma once

#include "indicators/candlesticks/candle_pattern.hpp"

namespace tolvane {

/// For a positive range and a body of at least 0.7 of it: +1 when white and the close is within
/// 0.05 of the range below the high, -1 when black and the close is within 0.05 of it above the low.
struct ClosingMarubozu : CandlePattern<ClosingMarubozu, 1> {
    static double rule(const Bar& b) {
        const double r = bar_range(b);
        const bool long_enough = long_body(b, 0.7);
        return signal(long_enough & is_white(b) & (b.high - b.close <= 0.05 * r),
                      long_enough & is_black(b) & (b.close - b.low <= 0.05 * r));
    }
};

}  // namespace tolvane
