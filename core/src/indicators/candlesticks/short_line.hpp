// Short line: a bar shorter than the average of the five before it, with a body of at least half its
// range.
#pragma once

#include "indicators/candlesticks/recent_ranges.hpp"

namespace tolvane {

/// A range strictly below the average of the previous five, and a body of at least half of it: +1
/// when C > O, -1 otherwise (so a flat bar below the average gives -1); else 0. First value on the
/// sixth bar.
struct ShortLine : RangeLine<ShortLine> {
    static bool stands_out(double range, double average) { return range < average; }
};

}  // namespace tolvane
