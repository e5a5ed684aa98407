// Chande-Kroll stop: ATR stops off the recent extremes, then their extremes over a second window.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "blocks/extremes.hpp"
#include "blocks/parameter_checks.hpp"
#include "blocks/true_range_series.hpp"
#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// First stage, from the bar where the ATR of `period` is ready: hs = highest high - multiplier ATR
/// and ls = lowest low + multiplier ATR over the last `period` bars. Each enters a window of
/// `stop_period`; once both are full, `stop_long` = the smallest ls and `stop_short` = the largest hs.
class ChandeKrollStop {
  public:
    static constexpr std::array<const char*, 2> outputs{"stop_long", "stop_short"};

    static Expected<ChandeKrollStop> make(std::uint64_t period, double multiplier,
                                          std::uint64_t stop_period) {
        if (auto err = check_multiplier(multiplier)) return *err;
        if (auto err = check_window_length(stop_period)) return *err;
        if (auto err = check_window_length(period)) return *err;
        return ChandeKrollStop(period, multiplier, stop_period);
    }

    std::optional<std::array<double, 2>> update(const Bar& bar) {
        highs_.push(bar.high);
        lows_.push(bar.low);
        auto atr = atr_.update(bar);
        if (!atr) return std::nullopt;
        const double w = multiplier_ * *atr;
        high_stops_.push(highs_.value() - w);
        low_stops_.push(lows_.value() + w);
        if (high_stops_.pushed() < stop_period_) return std::nullopt;
        return std::array<double, 2>{low_stops_.value(), high_stops_.value()};
    }

    std::uint64_t warmup_period() const { return atr_.length() + stop_period_ - 1; }

  private:
    ChandeKrollStop(std::uint64_t period, double multiplier, std::uint64_t stop_period)
        : highs_(period),
          lows_(period),
          atr_(period),
          multiplier_(multiplier),
          high_stops_(stop_period),
          low_stops_(stop_period),
          stop_period_(stop_period) {}
    MonotonicMax highs_;
    MonotonicMin lows_;
    AverageTrueRange atr_;
    double multiplier_;
    MonotonicMax high_stops_;  // the largest hs
    MonotonicMin low_stops_;   // the smallest ls
    std::uint64_t stop_period_;
};

}  // namespace tolvane
