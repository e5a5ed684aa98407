// Hour-of-day seasonal z-score: each bar's simple return against the returns seen before at the
// same local hour.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// The first bar only stores its close. Each later bar's return r = close / previous close - 1 (0
/// when the previous close is exactly 0) is judged against its local hour's running mean and sample
/// variance, z = (r - mean) / sqrt(variance) (0 when the variance is not positive), answered once
/// the hour holds at least two earlier returns; then r joins the hour's statistics by the running
/// mean update. The 24 hours keep their statistics for the life of the instance.
class SeasonalZScore {
  public:
    static Expected<SeasonalZScore> make(std::int32_t offset_minutes) {
        return SeasonalZScore(offset_minutes);
    }

    std::optional<double> update(const Bar& bar) {
        const bool first = !has_previous_;
        const double previous = previous_;
        previous_ = bar.close;
        has_previous_ = true;
        if (first) return std::nullopt;
        const double r = previous == 0.0 ? 0.0 : bar.close / previous - 1.0;
        HourStats& h = hours_[local_hour(bar.ts)];
        std::optional<double> z;
        if (h.count > 1) {
            const double variance = h.squares / static_cast<double>(h.count - 1);
            z = variance > 0.0 ? (r - h.mean) / std::sqrt(variance) : 0.0;
        }
        const double old_mean = h.mean;
        ++h.count;
        h.mean = h.mean + (r - h.mean) / static_cast<double>(h.count);
        h.squares = h.squares + (r - h.mean) * (r - old_mean);
        return z;
    }

    std::uint64_t warmup_period() const { return 2; }

  private:
    explicit SeasonalZScore(std::int32_t offset_minutes)
        : offset_seconds_(std::int64_t{offset_minutes} * 60) {}

    /// 0 ... 23: the hour of (floor(ts ms / 1000) + offset) modulo a day, taken non-negative.
    std::size_t local_hour(std::int64_t ts_ms) const {
        std::int64_t seconds = ts_ms / 1000;
        if (ts_ms % 1000 < 0) --seconds;  // floor, also before the epoch
        std::int64_t of_day = (seconds + offset_seconds_) % 86400;
        if (of_day < 0) of_day += 86400;
        return static_cast<std::size_t>(of_day / 3600);
    }

    struct HourStats {
        std::uint64_t count = 0;
        double mean = 0.0;
        double squares = 0.0;  // sum of squared deviations from the running mean
    };

    std::array<HourStats, 24> hours_{};
    std::int64_t offset_seconds_;
    double previous_ = 0.0;
    bool has_previous_ = false;
};

}  // namespace tolvane
