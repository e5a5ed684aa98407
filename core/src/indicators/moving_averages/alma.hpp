// Arnaud Legoux moving average: Gaussian weights over the last n closes, summed at every close.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "blocks/window.hpp"
#include "error.hpp"
#include "indicators/moving_averages/weighted_window.hpp"

namespace tolvane {

/// Arnaud Legoux moving average: Gaussian weights exp(-(i - m)^2 / s2) centred at
/// m = (n - 1) * offset with s2 = 2 (n / sigma)^2, normalised to sum to 1. A larger sigma narrows
/// the Gaussian; one too narrow for any weight to stay a normal number leans on the nearest index.
class Alma {
  public:
    static Expected<Alma> make(std::uint64_t n, double offset, double sigma) {
        if (auto err = check_window_length(n)) return *err;
        if (!(std::isfinite(offset) && offset >= 0.0 && offset <= 1.0))
            return IndicatorError::invalid_period("ALMA offset must be a finite value in [0, 1]");
        if (!(std::isfinite(sigma) && sigma > 0.0))
            return IndicatorError::invalid_period("ALMA sigma must be a finite positive value");
        return Alma(n, offset, sigma);
    }

    std::optional<double> update(double x) {
        closes_.push(x);
        if (!closes_.full()) return std::nullopt;
        return weighted_window::dot(weights_, closes_);
    }

    std::uint64_t warmup_period() const { return n_; }

  private:
    Alma(std::uint64_t n, double offset, double sigma) : closes_(Window<double>::reserved(n)), n_(n) {
        const double n_real = static_cast<double>(n);
        const double m = (n_real - 1.0) * offset;
        const double spread = n_real / sigma;
        const double s2 = spread * 2.0 * spread;
        weights_.reserve(n);
        double sum = 0.0;
        for (std::uint64_t i = 0; i < n; ++i) {
            const double d = static_cast<double>(i) - m;
            const double w = std::exp(-(d * d) / s2);
            weights_.push_back(w);
            sum = sum + w;
        }
        if (!(sum >= std::numeric_limits<double>::min())) {
            // A large sigma makes the Gaussian narrower than one index: every weight underflows
            // (or s2 itself does, and the centre weight becomes 0 / 0), and normalising would give
            // NaN weights and no usable value. Measured from the index nearest the centre, the
            // same weights keep their ratios and the nearest one is exactly 1, so the average
            // tends to that close (shared equally by two indices at the same distance).
            double nearest = std::numeric_limits<double>::infinity();
            for (std::uint64_t i = 0; i < n; ++i) {
                const double d = static_cast<double>(i) - m;
                nearest = std::min(nearest, d * d);
            }
            sum = 0.0;
            for (std::uint64_t i = 0; i < n; ++i) {
                const double d = static_cast<double>(i) - m;
                const double excess = d * d - nearest;
                const double w = excess == 0.0 ? 1.0 : std::exp(-excess / s2);
                weights_[i] = w;
                sum = sum + w;
            }
        }
        for (double& w : weights_) w = w / sum;
    }
    Window<double> closes_;
    std::vector<double> weights_;  // normalised, index 0 for the oldest close
    std::uint64_t n_;
};

}  // namespace tolvane
