// Spinning top: a small non-zero body between two shadows each twice its length.
#pragma once

#include "indicators/candlesticks/candle_pattern.hpp"

namespace tolvane {

/// For a positive range and a non-zero body of at most 0.3 of it, with each shadow at least twice
/// the body: +1 when white, -1 when black.
struct SpinningTop : CandlePattern<SpinningTop, 1> {
    static constexpr double kMaxBody = 0.3;

    static double rule(const Bar& b) {
        const double len = body_length(b);
        const bool shape = (body(b) != 0.0) & small_body(b, kMaxBody) & (upper_shadow(b) >= 2.0 * len) &
                           (lower_shadow(b) >= 2.0 * len);
        return by_colour(shape, b);
    }
};

}  // namespace tolvane
