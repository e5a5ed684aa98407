// Hanging man: the hammer shape, read as bearish.
#pragma once

#include "indicators/candlesticks/candle_pattern.hpp"

namespace tolvane {

/// -1 for the hammer shape (positive range, non-zero body, upper shadow at most the body, lower
/// shadow at least twice it).
struct HangingMan : CandlePattern<HangingMan, 1> {
    static double rule(const Bar& b) { return bearish(hammer_shape(b)); }
};

}  // namespace tolvane
