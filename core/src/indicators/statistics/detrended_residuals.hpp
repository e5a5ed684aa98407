// The residuals of the last n closes about their least-squares line, refitted from the window at
// every update with positions centred on the window's middle.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/parameter_checks.hpp"
#include "blocks/window.hpp"
#include "error.hpp"
#include "indicators/statistics/window_mean.hpp"

namespace tolvane {

/// With c = x - (n - 1) / 2 for the positions x = 0 (oldest) ... n - 1: slope = sum c (y - mean) /
/// sum c^2, residual r = y - mean - slope c, and the member's value sqrt(SSR / divisor) with
/// SSR = sum r^2. Two passes over the window per update.
class DetrendedResiduals {
  public:
    /// `n` must be a valid window length of at least 2 (the owner checks it).
    DetrendedResiduals(std::uint64_t n, double divisor)
        : closes_(Window<double>::reserved(n)),
          half_span_((static_cast<double>(n) - 1.0) / 2.0),
          divisor_(divisor) {
        // sum c^2, in window order, once: it is the same at every update.
        for (std::uint64_t i = 0; i < n; ++i) {
            const double c = static_cast<double>(i) - half_span_;
            sum_c2_ += c * c;
        }
    }

    std::optional<double> update(double close) {
        closes_.push(close);
        if (!closes_.full()) return std::nullopt;
        const double mean = window_mean(closes_);
        double sum_cy = 0.0;
        double c = -half_span_;
        closes_.for_each([&](double y) {
            sum_cy += c * (y - mean);
            c += 1.0;
        });
        const double slope = sum_cy / sum_c2_;
        double ssr = 0.0;
        c = -half_span_;
        closes_.for_each([&](double y) {
            const double r = y - mean - slope * c;
            ssr += r * r;
            c += 1.0;
        });
        return std::sqrt(ssr / divisor_);
    }

    std::uint64_t length() const { return closes_.capacity(); }

  private:
    Window<double> closes_;
    double half_span_;
    double divisor_;
    double sum_c2_ = 0.0;
};

}  // namespace tolvane
