// The gains and losses of a window of returns, summed oldest first: what the ratio members built on
// wins and losses read.
#pragma once

#include <cstdint>

#include "blocks/window.hpp"

namespace tolvane {

struct GainLossTally {
    double gains = 0.0;   // sum of the positive returns
    double losses = 0.0;  // sum of the magnitudes of the negative returns
    std::uint64_t wins = 0;
    std::uint64_t losing = 0;
};

/// One pass over the window, oldest first; a zero return counts as neither.
inline GainLossTally tally_gains_and_losses(const Window<double>& w) {
    GainLossTally t;
    w.for_each([&](double x) {
        if (x > 0.0) {
            t.gains += x;
            ++t.wins;
        } else if (x < 0.0) {
            t.losses += -x;
            ++t.losing;
        }
    });
    return t;
}

}  // namespace tolvane
