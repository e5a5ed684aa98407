// Morning and evening star: a small middle body between two opposite bodies, the third closing past the
// first's midpoint.
#pragma once

#include "indicators/candlesticks/candle_pattern.hpp"

namespace tolvane {

/// B1 and B3 non-zero and each at least twice |B2| long. Morning (+1): bar 1 black, bar 3 white with
/// C3 > M1; evening (-1): bar 1 white, bar 3 black with C3 < M1. No gap is required.
struct MorningEveningStar : CandlePattern<MorningEveningStar, 3> {
    static double rule(const Bar& b1, const Bar& b2, const Bar& b3) {
        const double star = 2.0 * body_length(b2);
        const bool shape =
            (body(b1) != 0.0) & (body(b3) != 0.0) & (star <= body_length(b1)) & (star <= body_length(b3));
        const double m1 = body_midpoint(b1);
        return signal(shape & is_black(b1) & is_white(b3) & (b3.close > m1),
                      shape & is_white(b1) & is_black(b3) & (b3.close < m1));
    }
};

}  // namespace tolvane
