// TD Propulsion: an open at or above the previous close followed by a close beyond the previous range.
#pragma once

#include <array>
#include <cstddef>

#include "indicators/demark/td_bar_qualifier.hpp"
#include "inputs.hpp"

namespace tolvane {

/// +1 when the open is at or above the previous close and the close above the previous high; -1 when
/// the open is below the previous close and the close below the previous low.
struct TdPropulsionRule {
    static constexpr std::size_t kBars = 2;
    static double signal(const std::array<Bar, kBars>& b) {
        const Bar& p = b[0];
        const Bar& c = b[1];
        return signed_flag(c.open >= p.close && c.close > p.high, c.open < p.close && c.close < p.low);
    }
};
using TdPropulsion = BarQualifier<TdPropulsionRule>;

}  // namespace tolvane
