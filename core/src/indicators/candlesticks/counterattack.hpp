// Counterattack: two long opposite bodies closing at nearly the same price.
#pragma once

#include "indicators/candlesticks/candle_pattern.hpp"

namespace tolvane {

/// Both bodies at least half their range and |C2 - C1| <= (R1 + R2) * (0.05 * 0.5). Bullish (+1):
/// black then white; bearish (-1): white then black.
struct Counterattack : CandlePattern<Counterattack, 2> {
    static constexpr double kCloseTolerance = 0.05;

    static double rule(const Bar& b1, const Bar& b2) {
        const double r1 = bar_range(b1);
        const double r2 = bar_range(b2);
        const bool shape = (body_length(b1) >= 0.5 * r1) & (body_length(b2) >= 0.5 * r2) &
                           (std::fabs(b2.close - b1.close) <= (r1 + r2) * (kCloseTolerance * 0.5));
        return signal(shape & is_black(b1) & is_white(b2), shape & is_white(b1) & is_black(b2));
    }
};

}  // namespace tolvane
