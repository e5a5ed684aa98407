// Advance block: three advancing white bars with shrinking bodies and a growing upper shadow.
#pragma once

#include "indicators/candlesticks/candle_pattern.hpp"

namespace tolvane {

/// -1 for three white bars with rising closes, each opening within the previous body, with
/// B1 > B2 > B3, a positive upper shadow on bar 3 and U3 >= U2.
struct AdvanceBlock : CandlePattern<AdvanceBlock, 3> {
    static double rule(const Bar& b1, const Bar& b2, const Bar& b3) {
        const double u3 = upper_shadow(b3);
        return bearish(three_advancing_white(b1, b2, b3) & (body(b1) > body(b2)) & (body(b2) > body(b3)) &
                       (u3 > 0.0) & (u3 >= upper_shadow(b2)));
    }
};

}  // namespace tolvane
