// Absolute breadth index: the size of the gap between advancing and declining members.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "error.hpp"
#include "indicators/breadth/panel_tally.hpp"
#include "inputs.hpp"

namespace tolvane {

/// |A - D|.
class AbsoluteBreadthIndex {
  public:
    static Expected<AbsoluteBreadthIndex> make() { return AbsoluteBreadthIndex(); }

    std::optional<double> update(const CrossSection& panel) {
        const PanelTally t = tally_panel(panel);
        return std::fabs(t.a() - t.d());
    }

    std::uint64_t warmup_period() const { return 1; }
};

}  // namespace tolvane
