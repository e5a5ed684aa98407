// Modified hikkake: the hikkake whose third bar closes back inside the inside bar's range.
#pragma once

#include "indicators/candlesticks/candle_pattern.hpp"
#include "indicators/candlesticks/hikkake.hpp"

namespace tolvane {

/// As `Hikkake`, and the bullish form also needs C3 > L2, the bearish form C3 < H2.
struct HikkakeModified : CandlePattern<HikkakeModified, 3> {
    static double rule(const Bar& b1, const Bar& b2, const Bar& b3) {
        const double hikkake = Hikkake::rule(b1, b2, b3);
        return signal((hikkake > 0.0) & (b3.close > b2.low), (hikkake < 0.0) & (b3.close < b2.high));
    }
};

}  // namespace tolvane
