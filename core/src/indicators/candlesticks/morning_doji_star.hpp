// Morning doji star: a bullish doji star confirmed by a white bar closing well into the first body.
#pragma once

#include "indicators/candlesticks/candle_pattern.hpp"
#include "indicators/candlesticks/doji_star.hpp"

namespace tolvane {

/// +1 when bars 1 and 2 form the bullish doji star (a long black bar 1, a doji 2 with C1 > bodyTop 2)
/// and bar 3 is white with bodyBottom 3 > bodyTop 2 and C3 > C1 + 0.3 * (O1 - C1).
struct MorningDojiStar : CandlePattern<MorningDojiStar, 3> {
    static constexpr double kPenetration = 0.3;

    static double rule(const Bar& b1, const Bar& b2, const Bar& b3) {
        return bullish((DojiStar::rule(b1, b2) > 0.0) & is_white(b3) & (body_bottom(b3) > body_top(b2)) &
                       (b3.close > b1.close + kPenetration * (b1.open - b1.close)));
    }
};

}  // namespace tolvane
