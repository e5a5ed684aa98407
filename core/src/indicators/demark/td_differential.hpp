// TD Differential: a close against the previous close with less selling (or buying) pressure.
#pragma once

#include <array>
#include <cstddef>

#include "indicators/demark/td_bar_qualifier.hpp"
#include "inputs.hpp"

namespace tolvane {

/// +1 when the close is below the previous close while the distance from high to close shrinks and
/// the distance from low to close grows against the previous bar; -1 for the mirror after a higher
/// close.
struct TdDifferentialRule {
    static constexpr std::size_t kBars = 2;
    static double signal(const std::array<Bar, kBars>& b) {
        const Bar& p = b[0];
        const Bar& c = b[1];
        return signed_flag(c.close < p.close && (p.high - p.close) > (c.high - c.close) &&
                               (c.close - c.low) > (p.close - p.low),
                           c.close > p.close && (c.high - c.close) > (p.high - p.close) &&
                               (c.close - c.low) < (p.close - p.low));
    }
};
using TdDifferential = BarQualifier<TdDifferentialRule>;

}  // namespace tolvane
