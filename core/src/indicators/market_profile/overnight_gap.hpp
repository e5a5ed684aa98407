// The gap between a trading day's open and the previous trading day's last close.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/calendar.hpp"
#include "error.hpp"
#include "indicators/market_profile/day_returns.hpp"
#include "inputs.hpp"

namespace tolvane {

/// On the first bar of every trading day after the first: gap = open / last close - 1 (0 when that
/// close is 0). Every bar then answers the last gap; nothing before the first.
class OvernightGap {
  public:
    static Expected<OvernightGap> make(std::int32_t offset_minutes) { return OvernightGap(offset_minutes); }

    std::optional<double> update(const Bar& bar) {
        const bool had_bar = clock_.started();
        if (clock_.advance(bar.ts) && had_bar) gap_ = simple_return(bar.open, last_close_);
        last_close_ = bar.close;
        return gap_;
    }

    std::uint64_t warmup_period() const { return 2; }

  private:
    explicit OvernightGap(std::int32_t offset_minutes) : clock_(offset_minutes) {}

    TradingDayClock clock_;
    double last_close_ = 0.0;
    std::optional<double> gap_;
};

}  // namespace tolvane
