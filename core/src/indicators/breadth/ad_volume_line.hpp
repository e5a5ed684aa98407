// Advance-decline volume line: the running total of up volume minus down volume.
#pragma once

#include <cstdint>
#include <optional>

#include "error.hpp"
#include "indicators/breadth/panel_tally.hpp"
#include "indicators/breadth/running_line.hpp"
#include "inputs.hpp"

namespace tolvane {

/// Adds UV - DV per panel; a term that is not finite adds nothing and gives no value.
class AdVolumeLine {
  public:
    static Expected<AdVolumeLine> make() { return AdVolumeLine(); }

    std::optional<double> update(const CrossSection& panel) {
        const PanelTally t = tally_panel(panel);
        return line_.add(t.up_volume - t.down_volume);
    }

    std::uint64_t warmup_period() const { return 1; }

  private:
    RunningLine line_;
};

}  // namespace tolvane
