// TD Camouflage: a close against the previous close that the bar's own body and extreme contradict.
#pragma once

#include <array>
#include <cstddef>

#include "indicators/demark/td_bar_qualifier.hpp"
#include "inputs.hpp"

namespace tolvane {

/// +1 when the close is below the previous close but above its open and the low undercuts the
/// previous low; -1 when the close is above the previous close but below its open and the high
/// exceeds the previous high.
struct TdCamouflageRule {
    static constexpr std::size_t kBars = 2;
    static double signal(const std::array<Bar, kBars>& b) {
        const Bar& p = b[0];
        const Bar& c = b[1];
        return signed_flag(c.close < p.close && c.close > c.open && c.low<p.low, c.close> p.close &&
                           c.close < c.open && c.high > p.high);
    }
};
using TdCamouflage = BarQualifier<TdCamouflageRule>;

}  // namespace tolvane
