// Long-legged doji: a doji with long shadows on both sides.
#pragma once

#include "indicators/candlesticks/candle_pattern.hpp"

namespace tolvane {

/// +1 for a doji whose shadows are each at least 0.3 of the range.
struct LongLeggedDoji : CandlePattern<LongLeggedDoji, 1> {
    static double rule(const Bar& b) { return bullish(long_legged_doji(b)); }
};

}  // namespace tolvane
