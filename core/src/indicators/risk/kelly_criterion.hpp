// Kelly fraction of the last n returns: W - (1 - W)/R, W the share of gains and R the average gain
// over the average loss. Without losses the fraction is W; with losses but no gains it is -1.
#pragma once

#include <cstdint>

#include "blocks/window.hpp"
#include "indicators/risk/gain_loss_tally.hpp"
#include "indicators/risk/window_member.hpp"

namespace tolvane {

struct KellyCriterionRule {
    static double value(const Window<double>& w) {
        const auto [gains, losses, wins, losing] = tally_gains_and_losses(w);
        const double win_share = static_cast<double>(wins) / static_cast<double>(w.size());
        if (losing == 0) return win_share;
        if (wins == 0) return -1.0;
        const double ratio = (gains / static_cast<double>(wins)) / (losses / static_cast<double>(losing));
        return win_share - (1.0 - win_share) / ratio;
    }
};

using KellyCriterion = WindowMember<KellyCriterionRule>;

}  // namespace tolvane
