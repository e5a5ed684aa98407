// On-neck: after a long black bar, a white bar opening below its low and closing near that low.
#pragma once

#include "indicators/candlesticks/candle_pattern.hpp"

namespace tolvane {

/// -1 after the neck setup (a long black bar 1, a white bar 2 opening below L1) when
/// |C2 - L1| <= 0.05 * R1.
struct OnNeck : CandlePattern<OnNeck, 2> {
    static double rule(const Bar& b1, const Bar& b2) {
        return bearish(neck_setup(b1, b2) & (std::fabs(b2.close - b1.low) <= 0.05 * bar_range(b1)));
    }
};

}  // namespace tolvane
