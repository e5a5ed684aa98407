// Evening doji star: a bearish doji star confirmed by a black bar closing well into the first body.
#pragma once

#include "indicators/candlesticks/candle_pattern.hpp"
#include "indicators/candlesticks/doji_star.hpp"

namespace tolvane {

/// -1 when bars 1 and 2 form the bearish doji star (a long white bar 1, a doji 2 with
/// bodyBottom 2 > C1) and bar 3 is black with bodyBottom 2 > bodyTop 3 and
/// C3 < C1 - 0.3 * (C1 - O1).
struct EveningDojiStar : CandlePattern<EveningDojiStar, 3> {
    static constexpr double kPenetration = 0.3;

    static double rule(const Bar& b1, const Bar& b2, const Bar& b3) {
        return bearish((DojiStar::rule(b1, b2) < 0.0) & is_black(b3) & (body_bottom(b2) > body_top(b3)) &
                       (b3.close < b1.close - kPenetration * (b1.close - b1.open)));
    }
};

}  // namespace tolvane
