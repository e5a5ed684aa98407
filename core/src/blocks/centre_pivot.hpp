// Whether the centre bar of a window of highs and lows stands strictly beyond all the others.
#pragma once

#include <cstddef>

#include "blocks/window.hpp"

namespace tolvane {

struct CentrePivot {
    bool high = false;  // its high is strictly above every other high of the window
    bool low = false;   // its low is strictly below every other low of the window
};

/// The pivot test of position `centre` in two windows of the same length: a high shared with any
/// other bar, or a low shared likewise, confirms nothing. O(window length).
inline CentrePivot centre_pivot(const Window<double>& highs, const Window<double>& lows, std::size_t centre) {
    const double h = highs[centre];
    const double l = lows[centre];
    CentrePivot p{true, true};
    for (std::size_t i = 0; i < highs.size(); ++i) {
        if (i == centre) continue;
        if (!(h > highs[i])) p.high = false;
        if (!(l < lows[i])) p.low = false;
    }
    return p;
}

}  // namespace tolvane
