// Win rate of the last n returns: the share of them that are gains (greater than 0; a zero return is
// not a gain), as a fraction.
#pragma once

#include <cstdint>

#include "blocks/window.hpp"
#include "indicators/risk/window_member.hpp"

namespace tolvane {

struct WinRateRule {
    static double value(const Window<double>& w) {
        std::uint64_t gains = 0;
        w.for_each([&](double x) { gains += x > 0.0 ? 1 : 0; });
        return static_cast<double>(gains) / static_cast<double>(w.size());
    }
};

using WinRate = WindowMember<WinRateRule>;

}  // namespace tolvane
