// Autocorrelation of the last n closes at a lag, about the window mean.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "blocks/window.hpp"
#include "error.hpp"
#include "indicators/statistics/window_mean.hpp"

namespace tolvane {

/// With m the window mean: sum over i = 0 ... n - lag - 1 of (x_i - m)(x_(i+lag) - m), divided by
/// sum (x_i - m)^2 over the whole window; 0 when that denominator is exactly 0. Rescans the window.
class Autocorrelation {
  public:
    /// The period has no upper bound: the window grows as it fills.
    static Expected<Autocorrelation> make(std::uint64_t n, std::uint64_t lag) {
        if (lag < 1) return IndicatorError::invalid_period("autocorrelation lag must be >= 1");
        if (n <= lag) return IndicatorError::invalid_period("autocorrelation needs period > lag");
        return Autocorrelation(n, lag);
    }

    std::optional<double> update(double close) {
        closes_.push(close);
        if (!closes_.full()) return std::nullopt;
        const double m = window_mean(closes_);
        deviations_.clear();
        double denominator = 0.0;
        closes_.for_each([&](double x) {
            const double d = x - m;
            deviations_.push_back(d);
            denominator += d * d;
        });
        if (denominator == 0.0) return 0.0;
        double numerator = 0.0;
        for (std::size_t i = 0; i + lag_ < deviations_.size(); ++i)
            numerator += deviations_[i] * deviations_[i + lag_];
        return numerator / denominator;
    }

    std::uint64_t warmup_period() const { return n_; }

  private:
    Autocorrelation(std::uint64_t n, std::uint64_t lag)
        : closes_(n), n_(n), lag_(static_cast<std::size_t>(lag)) {}
    Window<double> closes_;
    std::vector<double> deviations_;  // reused: grows with the window, then stays
    std::uint64_t n_;
    std::size_t lag_;
};

}  // namespace tolvane
