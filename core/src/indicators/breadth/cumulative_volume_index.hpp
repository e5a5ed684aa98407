// Cumulative volume index: the running total of the net up volume as a share of all volume.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/numeric.hpp"
#include "error.hpp"
#include "indicators/breadth/panel_tally.hpp"
#include "indicators/breadth/running_line.hpp"
#include "inputs.hpp"

namespace tolvane {

/// Adds (UV - DV) / max(TV, smallest normal real) per panel, so a panel without volume adds 0; a
/// term that is not finite adds nothing and gives no value.
class CumulativeVolumeIndex {
  public:
    static Expected<CumulativeVolumeIndex> make() { return CumulativeVolumeIndex(); }

    std::optional<double> update(const CrossSection& panel) {
        const PanelTally t = tally_panel(panel);
        return line_.add((t.up_volume - t.down_volume) / max_num(t.total_volume, 2.2250738585072014e-308));
    }

    std::uint64_t warmup_period() const { return 1; }

  private:
    RunningLine line_;
};

}  // namespace tolvane
