// TD Trap: a close beyond an inside bar's range.
#pragma once

#include <array>
#include <cstddef>

#include "indicators/demark/td_bar_qualifier.hpp"
#include "inputs.hpp"

namespace tolvane {

/// Over three bars, the middle one inside the first (a strictly lower high and a strictly higher
/// low): +1 when the current close is above the inside bar's high, -1 when it is below its low.
struct TdTrapRule {
    static constexpr std::size_t kBars = 3;
    static double signal(const std::array<Bar, kBars>& b) {
        const Bar& outer = b[0];
        const Bar& inside = b[1];
        const Bar& c = b[2];
        const bool is_inside = inside.high < outer.high && inside.low > outer.low;
        return signed_flag(is_inside && c.close > inside.high, is_inside && c.close < inside.low);
    }
};
using TdTrap = BarQualifier<TdTrapRule>;

}  // namespace tolvane
