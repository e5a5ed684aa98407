// Bullish percent index: percentage of panel members that count as bullish.
#pragma once

#include <cstdint>
#include <optional>

#include "error.hpp"
#include "indicators/breadth/panel_tally.hpp"
#include "inputs.hpp"

namespace tolvane {

/// B * 100 / N (0 for an empty panel).
class BullishPercentIndex {
  public:
    static Expected<BullishPercentIndex> make() { return BullishPercentIndex(); }

    std::optional<double> update(const CrossSection& panel) {
        const PanelTally t = tally_panel(panel);
        return t.percent_of_entries(t.bullish);
    }

    std::uint64_t warmup_period() const { return 1; }
};

}  // namespace tolvane
