// TD Open: an open beyond the previous bar's range that the bar then trades back into.
#pragma once

#include <array>
#include <cstddef>

#include "indicators/demark/td_bar_qualifier.hpp"
#include "inputs.hpp"

namespace tolvane {

/// +1 when the open is below the previous low and the high rises above it; -1 when the open is above
/// the previous high and the low falls below it.
struct TdOpenRule {
    static constexpr std::size_t kBars = 2;
    static double signal(const std::array<Bar, kBars>& b) {
        const Bar& p = b[0];
        const Bar& c = b[1];
        return signed_flag(c.open < p.low && c.high > p.low, c.open > p.high && c.low < p.high);
    }
};
using TdOpen = BarQualifier<TdOpenRule>;

}  // namespace tolvane
