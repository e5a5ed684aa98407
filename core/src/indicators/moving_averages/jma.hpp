// Jurik-style moving average: a three-stage adaptive smoother.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "error.hpp"

namespace tolvane {

/// beta = 0.45 (n - 1) / (0.45 (n - 1) + 2), alpha = beta^power, ratio = phase / 100 + 1.5 clamped to
/// [0.5, 2.5]. The first close is the first value; each later close runs the three stages
/// e0 (smoothed price), e1 (smoothed deviation from e0) and e2 (smoothed correction to the last value).
class Jma {
  public:
    static Expected<Jma> make(std::uint64_t n, double phase, std::uint32_t power) {
        if (auto err = check_window_length(n)) return *err;
        if (!std::isfinite(phase)) return IndicatorError::invalid_period("JMA phase must be a finite value");
        if (power < 1 || power > 4) return IndicatorError::invalid_period("JMA power must be in 1..=4");
        return Jma(n, phase, power);
    }

    std::optional<double> update(double x) {
        if (!started_) {
            started_ = true;
            e0_ = x;
            value_ = x;
            return value_;
        }
        const double j = value_;
        e0_ = e0_ * alpha_ + x * (1.0 - alpha_);
        e1_ = beta_ * e1_ + (1.0 - beta_) * (x - e0_);
        e2_ = alpha_ * alpha_ * e2_ + (e1_ * ratio_ + e0_ - j) * (1.0 - alpha_) * (1.0 - alpha_);
        value_ = j + e2_;
        return value_;
    }

    std::uint64_t warmup_period() const { return 1; }

  private:
    Jma(std::uint64_t n, double phase, std::uint32_t power) {
        const double spread = 0.45 * static_cast<double>(n - 1);
        beta_ = spread / (spread + 2.0);
        // beta^power by repeated squaring.
        double result = 1.0;
        double base = beta_;
        for (std::uint32_t p = power; p > 0; p >>= 1) {
            if (p & 1u) result = result * base;
            if (p > 1) base = base * base;
        }
        alpha_ = result;
        ratio_ = std::clamp(phase / 100.0 + 1.5, 0.5, 2.5);
    }
    double beta_ = 0.0;
    double alpha_ = 0.0;
    double ratio_ = 0.0;
    double e0_ = 0.0;
    double e1_ = 0.0;
    double e2_ = 0.0;
    double value_ = 0.0;
    bool started_ = false;
};

}  // namespace tolvane
