// Dynamic momentum index (Chande and Kroll): an RSI over a number of changes that shrinks when the
// close turns volatile.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "blocks/rsi.hpp"
#include "blocks/series_change.hpp"
#include "blocks/window.hpp"
#include "error.hpp"
#include "indicators/moving_averages/sma.hpp"

namespace tolvane {

/// sd is the population standard deviation of the last 5 closes and sd_avg an `Sma`(10) of sd. Once
/// 30 one-bar changes are held: td = n / (sd / sd_avg) rounded half away from zero and kept within
/// [5, 30] (all 30 when sd or sd_avg is not above 0), and the value is up * 100 / (up + down) over the
/// last td changes, or 50 when none of them moved. The first value comes at the 31st close.
class DynamicMomentumIndex {
  public:
    static Expected<DynamicMomentumIndex> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return DynamicMomentumIndex(n);
    }

    std::optional<double> update(double x) {
        if (const auto change = change_.next(x)) changes_.push(*change);
        closes_.push(x);
        if (closes_.full()) {
            sd_ = deviation_of(closes_);
            if (const auto avg = sd_average_.update(sd_)) {
                sd_avg_ = *avg;
                has_sd_avg_ = true;
            }
        }
        if (!changes_.full() || !has_sd_avg_) return std::nullopt;
        const std::size_t td = lookback();
        double up = 0.0;
        double down = 0.0;
        for (std::size_t i = kChanges - td; i < kChanges; ++i) {
            const double c = changes_[i];
            if (c > 0.0) up += c;
            if (c < 0.0) down += -c;
        }
        return relative_strength(up, down);
    }

    std::uint64_t warmup_period() const { return kChanges + 1; }

  private:
    static constexpr std::size_t kCloses = 5;
    static constexpr std::uint64_t kAverage = 10;
    static constexpr std::size_t kChanges = 30;
    static constexpr double kFewest = 5.0;

    explicit DynamicMomentumIndex(std::uint64_t n)
        : n_(static_cast<double>(n)),
          closes_(Window<double>::reserved(kCloses)),
          sd_average_(kAverage),
          changes_(Window<double>::reserved(kChanges)) {}

    /// Population standard deviation of the window, by two passes: the mean first, then the squared
    /// deviations from it, each summed oldest first.
    static double deviation_of(const Window<double>& w) {
        double sum = 0.0;
        w.for_each([&](double v) { sum += v; });
        const double size = static_cast<double>(w.size());
        const double mean = sum / size;
        double squares = 0.0;
        w.for_each([&](double v) { squares += (v - mean) * (v - mean); });
        return std::sqrt(squares / size);
    }

    /// How many of the newest changes the ratio reads.
    std::size_t lookback() const {
        if (!(sd_ > 0.0) || !(sd_avg_ > 0.0)) return kChanges;
        double td = std::round(n_ / (sd_ / sd_avg_));
        // Compared before any conversion: a NaN or a huge quotient (a tiny sd) reads all changes.
        if (!(td <= static_cast<double>(kChanges))) return kChanges;
        if (td < kFewest) td = kFewest;
        return static_cast<std::size_t>(td);
    }

    double n_;
    Window<double> closes_;
    Sma sd_average_;
    Window<double> changes_;
    double sd_ = 0.0;
    double sd_avg_ = 0.0;
    bool has_sd_avg_ = false;
    SeriesChange change_;
};

}  // namespace tolvane
