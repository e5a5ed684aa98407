// Stalled pattern: two long white bars and a small third one opening near the second close.
#pragma once

#include "indicators/candlesticks/candle_pattern.hpp"

namespace tolvane {

/// -1 for three white bars with positive ranges and rising closes, the first two bodies at least half
/// their ranges, the third at most 0.3 of its range, and O3 >= C2 - 0.1 * R2.
struct StalledPattern : CandlePattern<StalledPattern, 3> {
    static double rule(const Bar& b1, const Bar& b2, const Bar& b3) {
        const double r1 = bar_range(b1);
        const double r2 = bar_range(b2);
        const double r3 = bar_range(b3);
        return bearish((r1 > 0.0) & (r2 > 0.0) & (r3 > 0.0) & is_white(b1) & is_white(b2) & is_white(b3) &
                       (b1.close < b2.close) & (b2.close < b3.close) & (body(b1) >= 0.5 * r1) &
                       (body(b2) >= 0.5 * r2) & (body(b3) <= 0.3 * r3) & (b3.open >= b2.close - 0.1 * r2));
    }
};

}  // namespace tolvane
