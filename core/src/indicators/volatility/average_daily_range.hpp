// The average range (high - low) of the last completed local calendar days.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

#include "blocks/window.hpp"
#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// The local day number of a millisecond timestamp: seconds (floored) shifted by the offset, floored
/// into days. Equal day numbers are equal proleptic Gregorian dates, so days compare by this number.
inline std::int64_t local_day_number(std::int64_t ts_ms, std::int32_t offset_minutes) {
    auto floor_div = [](std::int64_t a, std::int64_t b) {
        const std::int64_t q = a / b;
        return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
    };
    const std::int64_t seconds = floor_div(ts_ms, 1000) + static_cast<std::int64_t>(offset_minutes) * 60;
    return floor_div(seconds, 86400);
}

/// Tracks the highest high and lowest low of the day in progress; when a bar of another day arrives,
/// the finished day's range joins a window of the last `period` day ranges and the bar starts the
/// new day. Every update then answers the mean of the day ranges held (fewer than `period` at first),
/// once at least one day has completed; the day in progress never counts.
class AverageDailyRange {
  public:
    static Expected<AverageDailyRange> make(std::uint64_t period, std::int32_t offset_minutes) {
        if (auto err = check_window_length(period)) return *err;
        return AverageDailyRange(period, offset_minutes);
    }

    std::optional<double> update(const Bar& bar) {
        const std::int64_t day = local_day_number(bar.ts, offset_minutes_);
        if (!started_ || day != day_) {
            if (started_) complete_day();
            day_ = day;
            day_high_ = bar.high;
            day_low_ = bar.low;
            started_ = true;
        } else {
            day_high_ = std::max(day_high_, bar.high);
            day_low_ = std::min(day_low_, bar.low);
        }
        if (ranges_.empty()) return std::nullopt;
        return sum_ / static_cast<double>(ranges_.size());
    }

    std::uint64_t warmup_period() const { return ranges_.capacity(); }

  private:
    AverageDailyRange(std::uint64_t period, std::int32_t offset_minutes)
        : ranges_(period), offset_minutes_(offset_minutes) {}

    // A plain running sum, never recomputed: the new range is added, then the evicted one removed.
    void complete_day() {
        const double range = day_high_ - day_low_;
        const bool evicting = ranges_.full();
        const double evicted = evicting ? ranges_.oldest() : 0.0;
        sum_ += range;
        if (evicting) sum_ -= evicted;
        ranges_.push(range);
    }

    Window<double> ranges_;  // grows one day at a time
    std::int32_t offset_minutes_;
    std::int64_t day_ = 0;
    double day_high_ = 0.0;
    double day_low_ = 0.0;
    bool started_ = false;
    double sum_ = 0.0;
};

}  // namespace tolvane
