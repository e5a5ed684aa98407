// TTM trend: the close against a simple moving average of the bar midpoints.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/numeric.hpp"
#include "error.hpp"
#include "indicators/moving_averages/sma.hpp"
#include "inputs.hpp"

namespace tolvane {

/// +1 when the close is above the `Sma` of midpoint(high, low) over `period`, else -1.
class TtmTrend {
  public:
    static Expected<TtmTrend> make(std::uint64_t period) {
        if (auto err = check_window_length(period)) return *err;
        return TtmTrend(period);
    }

    std::optional<double> update(const Bar& bar) {
        auto sma = sma_.update(midpoint(bar.high, bar.low));
        if (!sma) return std::nullopt;
        return bar.close > *sma ? 1.0 : -1.0;
    }

    std::uint64_t warmup_period() const { return sma_.warmup_period(); }

  private:
    explicit TtmTrend(std::uint64_t period) : sma_(period) {}
    Sma sma_;
};

}  // namespace tolvane
