// Balance of power: the candle body as a share of the bar's range.
#pragma once

#include <cstdint>
#include <optional>

#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// (close - open) / (high - low), or 0 when high equals low.
class BalanceOfPower {
  public:
    static Expected<BalanceOfPower> make() { return BalanceOfPower{}; }

    std::optional<double> update(const Bar& bar) {
        const double range = bar.high - bar.low;
        if (range == 0.0) return 0.0;
        return (bar.close - bar.open) / range;
    }

    std::uint64_t warmup_period() const { return 1; }
};

}  // namespace tolvane
