// Percentage of panel members above their moving average.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/numeric.hpp"
#include "error.hpp"
#include "indicators/breadth/panel_tally.hpp"
#include "inputs.hpp"

namespace tolvane {

/// MA * 100 / N. An empty panel has no members to be above anything: 0, like the other ratios'
/// fallbacks, instead of the NaN of 0 / 0.
class PercentAboveMa {
  public:
    static Expected<PercentAboveMa> make() { return PercentAboveMa(); }

    std::optional<double> update(const CrossSection& panel) {
        const PanelTally t = tally_panel(panel);
        if (t.entries == 0) return 0.0;
        return static_cast<double>(t.above_ma) * 100.0 / static_cast<double>(t.entries);
    }

    std::uint64_t warmup_period() const { return 1; }
};

}  // namespace tolvane
