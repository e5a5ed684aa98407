// Bullish percent index: percentage of panel members that count as bullish.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/numeric.hpp"
#include "error.hpp"
#include "indicators/breadth/panel_tally.hpp"
#include "inputs.hpp"

namespace tolvane {

/// B * 100 / N. An empty panel has no members to count: 0, like the other ratios' fallbacks,
/// instead of the NaN of 0 / 0.
class BullishPercentIndex {
  public:
    static Expected<BullishPercentIndex> make() { return BullishPercentIndex(); }

    std::optional<double> update(const CrossSection& panel) {
        const PanelTally t = tally_panel(panel);
        if (t.entries == 0) return 0.0;
        return static_cast<double>(t.bullish) * 100.0 / static_cast<double>(t.entries);
    }

    std::uint64_t warmup_period() const { return 1; }
};

}  // namespace tolvane
