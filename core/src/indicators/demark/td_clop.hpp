// TD Clop: an open beyond the previous open and close, and a close back beyond both.
#pragma once

#include <array>
#include <cstddef>

#include "indicators/demark/td_bar_qualifier.hpp"
#include "inputs.hpp"

namespace tolvane {

/// +1 when the open is below both the previous open and close and the close above both; -1 when the
/// open is above both and the close below both.
struct TdClopRule {
    static constexpr std::size_t kBars = 2;
    static double signal(const std::array<Bar, kBars>& b) {
        const Bar& p = b[0];
        const Bar& c = b[1];
        return signed_flag(c.open < p.open && c.open < p.close && c.close > p.open && c.close > p.close,
                           c.open > p.open && c.open > p.close && c.close < p.open && c.close < p.close);
    }
};
using TdClop = BarQualifier<TdClopRule>;

}  // namespace tolvane
