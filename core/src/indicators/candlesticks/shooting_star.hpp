// Shooting star: the inverted-hammer shape, read as bearish.
#pragma once

#include "indicators/candlesticks/candle_pattern.hpp"

namespace tolvane {

/// -1 for the inverted-hammer shape (positive range, non-zero body, lower shadow at most the body,
/// upper shadow at least twice it).
struct ShootingStar : CandlePattern<ShootingStar, 1> {
    static double rule(const Bar& b) { return bearish(inverted_hammer_shape(b)); }
};

}  // namespace tolvane
