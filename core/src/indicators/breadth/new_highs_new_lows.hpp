// New highs minus new lows across the panel.
#pragma once

#include <cstdint>
#include <optional>

#include "error.hpp"
#include "indicators/breadth/panel_tally.hpp"
#include "inputs.hpp"

namespace tolvane {

/// NH - NL.
class NewHighsNewLows {
  public:
    static Expected<NewHighsNewLows> make() { return NewHighsNewLows(); }

    std::optional<double> update(const CrossSection& panel) {
        const PanelTally t = tally_panel(panel);
        return static_cast<double>(t.new_highs) - static_cast<double>(t.new_lows);
    }

    std::uint64_t warmup_period() const { return 1; }
};

}  // namespace tolvane
