// The running high and low of the local trading day.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "blocks/calendar.hpp"
#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// "high" and "low": the highest high and lowest low of the trading day so far, restarted from the
/// first bar of each trading day.
class SessionHighLow {
  public:
    static constexpr std::array<const char*, 2> outputs = {"high", "low"};

    static Expected<SessionHighLow> make(std::int32_t offset_minutes) {
        return SessionHighLow(offset_minutes);
    }

    std::optional<std::array<double, 2>> update(const Bar& bar) {
        if (clock_.advance(bar.ts)) {
            high_ = bar.high;
            low_ = bar.low;
        } else {
            high_ = std::max(high_, bar.high);
            low_ = std::min(low_, bar.low);
        }
        return std::array<double, 2>{high_, low_};
    }

    std::uint64_t warmup_period() const { return 1; }

  private:
    explicit SessionHighLow(std::int32_t offset_minutes) : clock_(offset_minutes) {}

    TradingDayClock clock_;
    double high_ = 0.0;
    double low_ = 0.0;
};

}  // namespace tolvane
