// The mean daily return of the trading days at the turn of a month.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/calendar.hpp"
#include "error.hpp"
#include "indicators/market_profile/day_returns.hpp"
#include "inputs.hpp"

namespace tolvane {

/// Each completed trading day's return is its last close against the last close of the trading day
/// before it (0 when that close is 0); the first completed day only provides that reference. A day
/// counts when its day of month d is at most `first_days` or above n - `last_days` (n the length of
/// its month, n - `last_days` floored at 0). Once a day has counted, every bar answers the mean of
/// the counted returns (a plain running total divided by the count).
class TurnOfMonth {
  public:
    static Expected<TurnOfMonth> make(std::uint32_t first_days, std::uint32_t last_days,
                                      std::int32_t offset_minutes) {
        return TurnOfMonth(first_days, last_days, offset_minutes);
    }

    std::optional<double> update(const Bar& bar) {
        const bool had_bar = clock_.started();
        const std::int64_t finished_day = clock_.day();
        if (clock_.advance(bar.ts) && had_bar) complete_day(finished_day);
        day_close_ = bar.close;
        if (count_ == 0) return std::nullopt;
        return total_ / static_cast<double>(count_);
    }

    std::uint64_t warmup_period() const { return 2; }

  private:
    TurnOfMonth(std::uint32_t first_days, std::uint32_t last_days, std::int32_t offset_minutes)
        : clock_(offset_minutes), first_days_(first_days), last_days_(last_days) {}

    void complete_day(std::int64_t day) {
        if (has_reference_) {
            const CivilDate date = civil_from_days(day);
            const std::int64_t n = days_in_month(date.year, date.month);
            const std::int64_t last_start = n > std::int64_t{last_days_} ? n - last_days_ : 0;
            if (date.day <= std::int64_t{first_days_} || date.day > last_start) {
                total_ = total_ + simple_return(day_close_, reference_close_);
                ++count_;
            }
        }
        reference_close_ = day_close_;
        has_reference_ = true;
    }

    TradingDayClock clock_;
    std::uint32_t first_days_;
    std::uint32_t last_days_;
    double day_close_ = 0.0;        // the last close of the trading day in progress
    double reference_close_ = 0.0;  // the last close of the trading day before the one in progress
    bool has_reference_ = false;
    double total_ = 0.0;
    std::uint64_t count_ = 0;
};

}  // namespace tolvane
