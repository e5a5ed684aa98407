// VWAP of the typical price over the last n bars.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/running_sum.hpp"
#include "error.hpp"
#include "indicators/volume/money_flow.hpp"
#include "inputs.hpp"

namespace tolvane {

/// Windows of the last n (tp * volume, volume) with running sums rebuilt exactly every n updates;
/// Σtp·v / Σv once full, and no value while that volume is exactly 0.
class RollingVwap {
  public:
    static Expected<RollingVwap> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return RollingVwap(n);
    }

    explicit RollingVwap(std::uint64_t n)
        : price_volume_(WindowSum::plain(n)), volume_(WindowSum::plain(n)), n_(n) {}

    std::optional<double> update(const Bar& bar) {
        price_volume_.push(typical_price(bar) * bar.volume);
        volume_.push(bar.volume);
        if (!volume_.full() || volume_.sum() == 0.0) return std::nullopt;
        return price_volume_.sum() / volume_.sum();
    }

    std::uint64_t warmup_period() const { return n_; }

  private:
    WindowSum price_volume_;
    WindowSum volume_;
    std::uint64_t n_;
};

}  // namespace tolvane
