// Inverted hammer: a small body at the bottom of the bar with a long upper shadow.
#pragma once

#include "indicators/candlesticks/candle_pattern.hpp"

namespace tolvane {

/// +1 for the inverted-hammer shape (positive range, non-zero body, lower shadow at most the body,
/// upper shadow at least twice it). No trend condition: `ShootingStar` is the same shape with the
/// other sign.
struct InvertedHammer : CandlePattern<InvertedHammer, 1> {
    static double rule(const Bar& b) { return bullish(inverted_hammer_shape(b)); }
};

}  // namespace tolvane
