// Hammer: a small body at the top of the bar with a long lower shadow.
#pragma once

#include "indicators/candlesticks/candle_pattern.hpp"

namespace tolvane {

/// +1 for the hammer shape (positive range, non-zero body, upper shadow at most the body, lower
/// shadow at least twice it). No trend condition: `HangingMan` is the same shape with the other sign.
struct Hammer : CandlePattern<Hammer, 1> {
    static double rule(const Bar& b) { return bullish(hammer_shape(b)); }
};

}  // namespace tolvane
