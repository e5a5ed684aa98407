// Arms index (TRIN): the advance-decline ratio over the up/down volume ratio.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/numeric.hpp"
#include "error.hpp"
#include "indicators/breadth/panel_tally.hpp"
#include "inputs.hpp"

namespace tolvane {

/// (A / D') / (max(UV, 1) / max(DV, 1)), D' being D or 1 when no member declines; 0 for an empty
/// panel.
class Trin {
  public:
    static Expected<Trin> make() { return Trin(); }

    std::optional<double> update(const CrossSection& panel) {
        const PanelTally t = tally_panel(panel);
        const double ratio = t.a() / (t.declines == 0 ? 1.0 : t.d());
        return ratio / (max_num(t.up_volume, 1.0) / max_num(t.down_volume, 1.0));
    }

    std::uint64_t warmup_period() const { return 1; }
};

}  // namespace tolvane
