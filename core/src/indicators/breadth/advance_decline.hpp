// Advance-decline line: the running total of advancing minus declining members.
#pragma once

#include <cstdint>
#include <optional>

#include "error.hpp"
#include "indicators/breadth/panel_tally.hpp"
#include "indicators/breadth/running_line.hpp"
#include "inputs.hpp"

namespace tolvane {

/// Adds A - D per panel.
class AdvanceDecline {
  public:
    static Expected<AdvanceDecline> make() { return AdvanceDecline(); }

    std::optional<double> update(const CrossSection& panel) {
        const PanelTally t = tally_panel(panel);
        return line_.add(t.a() - t.d());
    }

    std::uint64_t warmup_period() const { return 1; }

  private:
    RunningLine line_;
};

}  // namespace tolvane
