// Close versus open: the bar's change relative to its open.
#pragma once

#include <cmath>

#include "indicators/candlesticks/candle_pattern.hpp"

namespace tolvane {

/// (close - open) / open; 0 for an open of exactly 0.
struct CloseVsOpen : CandlePattern<CloseVsOpen, 1> {
    static double rule(const Bar& b) {
        if (b.open == 0.0) return 0.0;
        // A change that overflows is read at half scale, where it is finite and the ratio the same.
        if (std::isinf(body(b))) return body(halved(b)) / (b.open * 0.5);
        return body(b) / b.open;
    }
};

}  // namespace tolvane
