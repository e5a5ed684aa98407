// Time-series forecast oscillator: how far the close lies from the forecast of its regression line.
#pragma once

#include <cstdint>
#include <optional>

#include "error.hpp"
#include "indicators/momentum/recent_fit.hpp"

namespace tolvane {

/// (close - forecast) * 100 / close, the forecast being the least-squares line of the last n closes
/// carried one step past the newest (slope * n + intercept); 0 for a close of exactly 0.
class TsfOscillator {
  public:
    static Expected<TsfOscillator> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        if (n < 2) return IndicatorError::invalid_period("TSF oscillator needs period >= 2");
        return TsfOscillator(n);
    }

    std::optional<double> update(double x) {
        const auto line = fit_.push(x);
        if (!line) return std::nullopt;
        return percent_off_fit(x, fit_.forecast(*line));
    }

    std::uint64_t warmup_period() const { return fit_.length(); }

  private:
    explicit TsfOscillator(std::uint64_t n) : fit_(n) {}
    RecentFit fit_;
};

}  // namespace tolvane
