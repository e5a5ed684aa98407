// Tick index: advancing minus declining panel members.
#pragma once

#include <cstdint>
#include <optional>

#include "error.hpp"
#include "indicators/breadth/panel_tally.hpp"
#include "inputs.hpp"

namespace tolvane {

/// A - D.
class TickIndex {
  public:
    static Expected<TickIndex> make() { return TickIndex(); }

    std::optional<double> update(const CrossSection& panel) {
        const PanelTally t = tally_panel(panel);
        return t.a() - t.d();
    }

    std::uint64_t warmup_period() const { return 1; }
};

}  // namespace tolvane
