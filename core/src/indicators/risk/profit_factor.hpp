// Profit factor of the last n returns: the sum of the gains over the sum of the losses (as
// magnitudes). A window without losses answers +inf when it holds a gain and 1 when it holds neither.
#pragma once

#include <limits>

#include "blocks/window.hpp"
#include "indicators/risk/gain_loss_tally.hpp"
#include "indicators/risk/window_member.hpp"

namespace tolvane {

struct ProfitFactorRule {
    static double value(const Window<double>& w) {
        const GainLossTally t = tally_gains_and_losses(w);
        const double gains = t.gains;
        const double losses = t.losses;
        if (losses == 0.0) return gains == 0.0 ? 1.0 : std::numeric_limits<double>::infinity();
        return gains / losses;
    }
};

using ProfitFactor = WindowMember<ProfitFactorRule>;

}  // namespace tolvane
