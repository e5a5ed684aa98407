// Thrusting: after a long black bar, a white bar opening below its low and closing into the lower half of its
// body.
#pragma once

#include "indicators/candlesticks/candle_pattern.hpp"

namespace tolvane {

/// -1 after the neck setup (a long black bar 1, a white bar 2 opening below L1) when
/// C1 + 0.1 * (O1 - C1) < C2 < M1.
struct Thrusting : CandlePattern<Thrusting, 2> {
    static double rule(const Bar& b1, const Bar& b2) {
        return bearish(neck_setup(b1, b2) & (b1.close + 0.1 * (b1.open - b1.close) < b2.close) &
                       (b2.close < body_midpoint(b1)));
    }
};

}  // namespace tolvane
