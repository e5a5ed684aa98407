// Up/down volume ratio: the volume of advancing members over that of declining ones.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/numeric.hpp"
#include "error.hpp"
#include "indicators/breadth/panel_tally.hpp"
#include "inputs.hpp"

namespace tolvane {

/// UV / max(DV, 1): a down volume of 1 or less (or NaN) divides by 1.
class UpDownVolumeRatio {
  public:
    static Expected<UpDownVolumeRatio> make() { return UpDownVolumeRatio(); }

    std::optional<double> update(const CrossSection& panel) {
        const PanelTally t = tally_panel(panel);
        return t.up_volume / max_num(t.down_volume, 1.0);
    }

    std::uint64_t warmup_period() const { return 1; }
};

}  // namespace tolvane
