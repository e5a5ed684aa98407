// Belt hold: a body of at least half the range that opens at (or very near) the bar's extreme.
#pragma once

#include "indicators/candlesticks/candle_pattern.hpp"

namespace tolvane {

/// For a positive range and a body of at least 0.5 of it: +1 when white and the open is within 0.05
/// of the range above the low, -1 when black and the open is within 0.05 of it below the high.
struct BeltHold : CandlePattern<BeltHold, 1> {
    static double rule(const Bar& b) { return shaven_open(b, 0.5); }
};

}  // namespace tolvane
