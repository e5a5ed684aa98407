// Percentage of panel members above their moving average.
#pragma once

#include <cstdint>
#include <optional>

#include "error.hpp"
#include "indicators/breadth/panel_tally.hpp"
#include "inputs.hpp"

namespace tolvane {

/// MA * 100 / N (0 for an empty panel).
class PercentAboveMa {
  public:
    static Expected<PercentAboveMa> make() { return PercentAboveMa(); }

    std::optional<double> update(const CrossSection& panel) {
        const PanelTally t = tally_panel(panel);
        return t.percent_of_entries(t.above_ma);
    }

    std::uint64_t warmup_period() const { return 1; }
};

}  // namespace tolvane
