// Mat hold: a long white bar, three small bars gapping above its close and holding above its body's
// middle, then a white bar closing at a new high.
#pragma once

#include "indicators/candlesticks/candle_pattern.hpp"

namespace tolvane {

/// +1 for R1 > 0 and (C1 - O1) >= 0.5 * R1; bars 2 to 4 each with |Bk| <= 0.5 * (C1 - O1);
/// bodyBottom 2 > C1; min(L2, L3, L4) > C1 - 0.5 * (C1 - O1); and a white bar 5 with
/// C5 > max(H1, H2, H3, H4).
struct MatHold : CandlePattern<MatHold, 5> {
    static constexpr double kPenetration = 0.5;

    static double rule(const Bar& b1, const Bar& b2, const Bar& b3, const Bar& b4, const Bar& b5) {
        const double r1 = bar_range(b1);
        const double body1 = b1.close - b1.open;
        const double small = kPenetration * body1;
        const double lowest = smaller(smaller(b2.low, b3.low), b4.low);
        const double highest = larger(larger(larger(b1.high, b2.high), b3.high), b4.high);
        return bullish((r1 > 0.0) & (body1 >= 0.5 * r1) & (body_length(b2) <= small) &
                       (body_length(b3) <= small) & (body_length(b4) <= small) &
                       (body_bottom(b2) > b1.close) & (lowest > b1.close - kPenetration * body1) &
                       is_white(b5) & (b5.close > highest));
    }
};

}  // namespace tolvane
