// Cumulative volume-weighted average of the typical price.
#pragma once

#include <cstdint>
#include <optional>

#include "error.hpp"
#include "indicators/volume/money_flow.hpp"
#include "inputs.hpp"

namespace tolvane {

/// Σ(typical price * volume) / Σvolume from the first bar. The sums advance on every bar, but no
/// value comes while the volume total is exactly 0.
class Vwap {
  public:
    static Expected<Vwap> make() { return Vwap{}; }

    std::optional<double> update(const Bar& bar) {
        price_volume_ = price_volume_ + typical_price(bar) * bar.volume;
        volume_ = volume_ + bar.volume;
        if (volume_ == 0.0) return std::nullopt;
        return price_volume_ / volume_;
    }

    std::uint64_t warmup_period() const { return 1; }

  private:
    double price_volume_ = 0.0;
    double volume_ = 0.0;
};

}  // namespace tolvane
