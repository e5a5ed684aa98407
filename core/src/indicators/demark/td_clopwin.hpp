// TD Clopwin: a bar whose open and close both lie within the previous bar's body.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

#include "indicators/demark/td_bar_qualifier.hpp"
#include "inputs.hpp"

namespace tolvane {

/// With the open and close both within [min(previous open, previous close), max(...)] (bounds
/// included): +1 when the close is at or above the open, -1 when it is below; otherwise 0.
struct TdClopwinRule {
    static constexpr std::size_t kBars = 2;
    static double signal(const std::array<Bar, kBars>& b) {
        const Bar& p = b[0];
        const Bar& c = b[1];
        const double lo = std::min(p.open, p.close);
        const double hi = std::max(p.open, p.close);
        const bool within = lo <= c.open && c.open <= hi && lo <= c.close && c.close <= hi;
        return signed_flag(within && c.close >= c.open, within && c.close < c.open);
    }
};
using TdClopwin = BarQualifier<TdClopwinRule>;

}  // namespace tolvane
