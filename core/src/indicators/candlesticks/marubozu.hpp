// Marubozu: a non-zero body with almost no shadows.
#pragma once

#include "indicators/candlesticks/candle_pattern.hpp"

namespace tolvane {

/// For a positive range and a non-zero body, with each shadow at most 0.05 of the range: +1 when
/// white, -1 when black.
struct Marubozu : CandlePattern<Marubozu, 1> {
    static constexpr double kMaxShadow = 0.05;

    static double rule(const Bar& b) {
        const double r = bar_range(b);
        const bool shape = (r > 0.0) & (body(b) != 0.0) & (upper_shadow(b) <= kMaxShadow * r) &
                           (lower_shadow(b) <= kMaxShadow * r);
        return by_colour(shape, b);
    }
};

}  // namespace tolvane
