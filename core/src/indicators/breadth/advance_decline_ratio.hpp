// Advance-decline ratio: advancing members per declining one.
#pragma once

#include <cstdint>
#include <optional>

#include "error.hpp"
#include "indicators/breadth/panel_tally.hpp"
#include "inputs.hpp"

namespace tolvane {

/// A / D, dividing by 1 when no member declines.
class AdvanceDeclineRatio {
  public:
    static Expected<AdvanceDeclineRatio> make() { return AdvanceDeclineRatio(); }

    std::optional<double> update(const CrossSection& panel) {
        const PanelTally t = tally_panel(panel);
        return t.a() / (t.declines == 0 ? 1.0 : t.d());
    }

    std::uint64_t warmup_period() const { return 1; }
};

}  // namespace tolvane
