// Gain/loss ratio of the last n returns: the average gain (0 without gains) over the average loss
// (as a magnitude). A window without losses answers +inf when it holds a gain and 1 when it holds
// neither.
#pragma once

#include <cstdint>
#include <limits>

#include "blocks/window.hpp"
#include "indicators/risk/gain_loss_tally.hpp"
#include "indicators/risk/window_member.hpp"

namespace tolvane {

struct GainLossRatioRule {
    static double value(const Window<double>& w) {
        const auto [gains, losses, wins, losing] = tally_gains_and_losses(w);
        if (losing == 0) return wins == 0 ? 1.0 : std::numeric_limits<double>::infinity();
        const double average_gain = wins == 0 ? 0.0 : gains / static_cast<double>(wins);
        return average_gain / (losses / static_cast<double>(losing));
    }
};

using GainLossRatio = WindowMember<GainLossRatioRule>;

}  // namespace tolvane
