// High-low index: the average percentage of new highs among the new highs and lows.
#pragma once

#include <cstdint>
#include <optional>

#include "error.hpp"
#include "indicators/breadth/panel_tally.hpp"
#include "indicators/moving_averages/sma.hpp"
#include "inputs.hpp"

namespace tolvane {

/// The Sma of period over NH * 100 / (NH + NL), or 0 when no member made either.
class HighLowIndex {
  public:
    static Expected<HighLowIndex> make(std::uint64_t period) {
        if (auto err = check_window_length(period)) return *err;
        return HighLowIndex(period);
    }

    std::optional<double> update(const CrossSection& panel) {
        const PanelTally t = tally_panel(panel);
        const std::uint64_t extremes = t.new_highs + t.new_lows;
        return sma_.update(
            extremes == 0 ? 0.0 : static_cast<double>(t.new_highs) * 100.0 / static_cast<double>(extremes));
    }

    std::uint64_t warmup_period() const { return sma_.warmup_period(); }

  private:
    explicit HighLowIndex(std::uint64_t period) : sma_(period) {}
    Sma sma_;
};

}  // namespace tolvane
