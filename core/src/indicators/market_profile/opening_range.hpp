// The high and low of the member's first bars, and how far the close stands from their middle.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "blocks/numeric.hpp"
#include "error.hpp"
#include "indicators/market_profile/initial_balance.hpp"
#include "inputs.hpp"

namespace tolvane {

/// "high" and "low" as `InitialBalance`; "breakout_distance" = close - the overflow-safe midpoint of
/// that high and low, on every bar.
class OpeningRange {
  public:
    static constexpr std::array<const char*, 3> outputs = {"high", "low", "breakout_distance"};

    static Expected<OpeningRange> make(std::uint64_t period) {
        if (auto err = check_window_length(period)) return *err;
        return OpeningRange(period);
    }

    std::optional<std::array<double, 3>> update(const Bar& bar) {
        range_.update(bar);
        const double high = range_.high();
        const double low = range_.low();
        return std::array<double, 3>{high, low, bar.close - midpoint(high, low)};
    }

    std::uint64_t warmup_period() const { return 1; }

  private:
    explicit OpeningRange(std::uint64_t period) : range_(period) {}
    OpeningBars range_;
};

}  // namespace tolvane
