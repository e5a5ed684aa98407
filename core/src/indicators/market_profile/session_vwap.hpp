// Volume-weighted average of the typical price since the start of the local trading day.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/calendar.hpp"
#include "error.hpp"
#include "indicators/moving_averages/typical_price.hpp"
#include "inputs.hpp"

namespace tolvane {

/// Σ(typical price · volume) / Σvolume over the bars of the trading day so far, both sums cleared by
/// the first bar of each trading day; while the day's volume is exactly 0 the bar's own typical price.
class SessionVwap {
  public:
    static Expected<SessionVwap> make(std::int32_t offset_minutes) { return SessionVwap(offset_minutes); }

    std::optional<double> update(const Bar& bar) {
        if (clock_.advance(bar.ts)) {
            price_volume_ = 0.0;
            volume_ = 0.0;
        }
        const double tp = typical_price(bar);
        price_volume_ = price_volume_ + tp * bar.volume;
        volume_ = volume_ + bar.volume;
        if (volume_ == 0.0) return tp;
        return price_volume_ / volume_;
    }

    std::uint64_t warmup_period() const { return 1; }

  private:
    explicit SessionVwap(std::int32_t offset_minutes) : clock_(offset_minutes) {}

    TradingDayClock clock_;
    double price_volume_ = 0.0;
    double volume_ = 0.0;
};

}  // namespace tolvane
