// Identical three crows: three falling black bars, each opening at the previous close.
#pragma once

#include "indicators/candlesticks/candle_pattern.hpp"

namespace tolvane {

/// -1 for three black bars with C1 > C2 > C3 where O2 matches C1 and O3 matches C2 within 0.001 of
/// the larger magnitude.
struct IdenticalThreeCrows : CandlePattern<IdenticalThreeCrows, 3> {
    static constexpr double kTolerance = 0.001;

    static double rule(const Bar& b1, const Bar& b2, const Bar& b3) {
        return bearish(is_black(b1) & is_black(b2) & is_black(b3) & (b1.close > b2.close) &
                       (b2.close > b3.close) & nearly_equal(b2.open, b1.close, kTolerance) &
                       nearly_equal(b3.open, b2.close, kTolerance));
    }
};

}  // namespace tolvane
