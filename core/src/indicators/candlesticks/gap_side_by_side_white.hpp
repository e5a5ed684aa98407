// Side-by-side white lines: two similar white bars opening at about the same price, gapped from the first
// bar.
#pragma once

#include "indicators/candlesticks/candle_pattern.hpp"

namespace tolvane {

/// R2 > 0, bars 2 and 3 white with |O3 - O2| <= 0.1 * R2 and neither body more than twice the
/// other. Up gap (+1): bodyBottom 2 > bodyTop 1; down gap (-1): bodyBottom 1 > bodyTop 2.
struct GapSideBySideWhite : CandlePattern<GapSideBySideWhite, 3> {
    static double rule(const Bar& b1, const Bar& b2, const Bar& b3) {
        const double r2 = bar_range(b2);
        const bool pair = (r2 > 0.0) & is_white(b2) & is_white(b3) &
                          (std::fabs(b3.open - b2.open) <= 0.1 * r2) & (body(b2) <= 2.0 * body(b3)) &
                          (body(b3) <= 2.0 * body(b2));
        return signal(pair & (body_bottom(b2) > body_top(b1)), pair & (body_bottom(b1) > body_top(b2)));
    }
};

}  // namespace tolvane
