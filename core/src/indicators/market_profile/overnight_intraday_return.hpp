// The return from the last close to the trading day's open, and from that open to the current close.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "blocks/calendar.hpp"
#include "error.hpp"
#include "indicators/market_profile/day_returns.hpp"
#include "inputs.hpp"

namespace tolvane {

/// On the first bar of each trading day the day's open is remembered and, when a close came before,
/// "overnight" = open / that close - 1. On every bar once an overnight value exists, "intraday" =
/// close / the day's open - 1. Either is 0 when its reference price is 0.
class OvernightIntradayReturn {
  public:
    static constexpr std::array<const char*, 2> outputs = {"overnight", "intraday"};

    static Expected<OvernightIntradayReturn> make(std::int32_t offset_minutes) {
        return OvernightIntradayReturn(offset_minutes);
    }

    std::optional<std::array<double, 2>> update(const Bar& bar) {
        const bool had_bar = clock_.started();
        if (clock_.advance(bar.ts)) {
            if (had_bar) {
                overnight_ = simple_return(bar.open, last_close_);
                has_overnight_ = true;
            }
            day_open_ = bar.open;
        }
        last_close_ = bar.close;
        if (!has_overnight_) return std::nullopt;
        return std::array<double, 2>{overnight_, simple_return(bar.close, day_open_)};
    }

    std::uint64_t warmup_period() const { return 2; }

  private:
    explicit OvernightIntradayReturn(std::int32_t offset_minutes) : clock_(offset_minutes) {}

    TradingDayClock clock_;
    double last_close_ = 0.0;
    double day_open_ = 0.0;
    double overnight_ = 0.0;
    bool has_overnight_ = false;
};

}  // namespace tolvane
