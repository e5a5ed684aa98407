// Trade imbalance: buy volume against sell volume over the last `period` prints.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "blocks/running_sum.hpp"
#include "error.hpp"
#include "indicators/microstructure/book_levels.hpp"
#include "indicators/microstructure/trade_flow.hpp"
#include "inputs.hpp"

namespace tolvane {

/// Each trade enters the window as (buy size, sell size), one of them 0; once `period` trades are
/// held, (Buy - Sell) / (Buy + Sell) of the window's sums, or 0 when Buy + Sell is not above 0. Both
/// sums are recomputed exactly every `period` trades. A step holding a print whose size is not finite
/// gives nothing and changes nothing.
class TradeImbalance {
  public:
    static Expected<TradeImbalance> make(std::uint64_t period) {
        if (auto err = check_window_length(period)) return *err;
        return TradeImbalance(period);
    }

    std::optional<double> update(std::span<const Trade> trades) {
        if (!sizes_finite(trades)) return std::nullopt;
        for (const Trade& t : trades) {
            buys_.push(t.sell ? 0.0 : t.size);
            sells_.push(t.sell ? t.size : 0.0);
        }
        if (!buys_.full()) return std::nullopt;
        return depth_imbalance(buys_.sum(), sells_.sum());
    }

    std::uint64_t warmup_period() const { return buys_.window().capacity(); }

  private:
    explicit TradeImbalance(std::uint64_t period)
        : buys_(period, period, true), sells_(period, period, true) {}
    WindowSum buys_;
    WindowSum sells_;
};

}  // namespace tolvane
