// Doji: a bar whose body is at most a tenth of its positive range.
#pragma once

#include "indicators/candlesticks/candle_pattern.hpp"

namespace tolvane {

/// +1 when the range is positive and the body at most 0.1 of it (inclusive), else 0.
struct Doji : CandlePattern<Doji, 1> {
    static double rule(const Bar& b) { return bullish(is_doji(b)); }
};

}  // namespace tolvane
