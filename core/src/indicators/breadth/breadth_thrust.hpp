// Breadth thrust: the average share of advancing members among those that moved.
#pragma once

#include <cstdint>
#include <optional>

#include "error.hpp"
#include "indicators/breadth/panel_tally.hpp"
#include "indicators/moving_averages/sma.hpp"
#include "inputs.hpp"

namespace tolvane {

/// The Sma of period over A / (A + D), or 0 when no member moved (a fraction, not a percentage).
class BreadthThrust {
  public:
    static Expected<BreadthThrust> make(std::uint64_t period) {
        if (auto err = check_window_length(period)) return *err;
        return BreadthThrust(period);
    }

    std::optional<double> update(const CrossSection& panel) {
        const PanelTally t = tally_panel(panel);
        const std::uint64_t moved = t.advances + t.declines;
        return sma_.update(moved == 0 ? 0.0 : t.a() / static_cast<double>(moved));
    }

    std::uint64_t warmup_period() const { return sma_.warmup_period(); }

  private:
    explicit BreadthThrust(std::uint64_t period) : sma_(period) {}
    Sma sma_;
};

}  // namespace tolvane
