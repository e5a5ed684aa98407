// Cup and handle: two matching rims and a handle that retraces part of the way into the cup.
#pragma once

#include <cstddef>
#include <span>

#include "indicators/chart_patterns/swing_tracker.hpp"

namespace tolvane {

struct CupAndHandleRule {
    static constexpr std::size_t kSwings = 4;
    static double value(std::span<const Swing, 4> p) {
        const double bottom = p[1].price, rim = p[2].price, handle = p[3].price;
        if (!approx_within(p[0].price, rim, 0.03)) return 0.0;
        if (p[3].kind < 0.0) return bottom < handle && handle < rim ? 1.0 : 0.0;
        return rim < handle && handle < bottom ? -1.0 : 0.0;
    }
};

/// On the bar that confirms the handle (fourth swing), with rims 1 and 3 within 3 %: +1 when the
/// handle is a low strictly between the cup's bottom (swing 2) and the rim, -1 for the mirror (a
/// high strictly between rim and top); else 0.
using CupAndHandle = SwingPattern<CupAndHandleRule>;

}  // namespace tolvane
