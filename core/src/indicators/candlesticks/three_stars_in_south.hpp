// Three stars in the south: three black bars of shrinking size, the last a small marubozu inside the second.
#pragma once

#include "indicators/candlesticks/candle_pattern.hpp"

namespace tolvane {

/// +1 for a black bar 1 with D1 >= (O1 - C1); a black bar 2 with (O2 - C2) < (O1 - C1),
/// C1 <= O2 <= O1, C2 > C1 and L2 > L1; a black bar 3 with H3 - O3 and C3 - L3 each at most
/// 0.001 * max(|H3|, |L3|), L3 > L2 and H3 < H2.
struct ThreeStarsInSouth : CandlePattern<ThreeStarsInSouth, 3> {
    static constexpr double kTolerance = 0.001;

    static double rule(const Bar& b1, const Bar& b2, const Bar& b3) {
        const double body1 = b1.open - b1.close;
        const bool first = is_black(b1) & (lower_shadow(b1) >= body1);
        const bool second = is_black(b2) & ((b2.open - b2.close) < body1) & (b1.close <= b2.open) &
                            (b2.open <= b1.open) & (b2.close > b1.close) & (b2.low > b1.low);
        const double tolerance = kTolerance * larger(std::fabs(b3.high), std::fabs(b3.low));
        const bool third = is_black(b3) & (b3.high - b3.open <= tolerance) &
                           (b3.close - b3.low <= tolerance) & (b3.low > b2.low) & (b3.high < b2.high);
        return bullish(first & second & third);
    }
};

}  // namespace tolvane
