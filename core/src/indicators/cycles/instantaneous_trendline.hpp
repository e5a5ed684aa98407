// Instantaneous trendline (Ehlers): a low-lag two-pole trend filter of the close.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "error.hpp"

namespace tolvane {

/// alpha = 2 / (n + 1). For the first six closes it = (x + 2 x1 + x2) / 4, a missing close replaced by
/// the close itself; from the seventh, it = (alpha - alpha^2/4) x + alpha^2/2 x1 - (alpha - 0.75
/// alpha^2) x2 + 2 (1 - alpha) it1 - (1 - alpha)^2 it2. A value at every close.
class InstantaneousTrendline {
  public:
    static Expected<InstantaneousTrendline> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return InstantaneousTrendline(n);
    }

    std::optional<double> update(double x) {
        if (!std::isfinite(x)) return std::nullopt;
        double it;
        if (count_ >= 6) {
            it = a0_ * x + a1_ * x1_ - a2_ * x2_ + b1_ * it1_ - b2_ * it2_;
        } else {
            const double x1 = count_ >= 1 ? x1_ : x;
            const double x2 = count_ >= 2 ? x2_ : x;
            it = (x + 2.0 * x1 + x2) / 4.0;
            ++count_;
        }
        x2_ = x1_;
        x1_ = x;
        it2_ = it1_;
        it1_ = it;
        return it;
    }

    std::uint64_t warmup_period() const { return 1; }

  private:
    explicit InstantaneousTrendline(std::uint64_t n) {
        const double alpha = 2.0 / (static_cast<double>(n) + 1.0);
        const double sq = alpha * alpha;
        a0_ = alpha - sq / 4.0;
        a1_ = 0.5 * sq;
        a2_ = alpha - 0.75 * sq;
        b1_ = 2.0 * (1.0 - alpha);
        b2_ = (1.0 - alpha) * (1.0 - alpha);
    }
    double a0_ = 0.0;
    double a1_ = 0.0;
    double a2_ = 0.0;
    double b1_ = 0.0;
    double b2_ = 0.0;
    double x1_ = 0.0;
    double x2_ = 0.0;
    double it1_ = 0.0;
    double it2_ = 0.0;
    int count_ = 0;  // closes seen, up to 6
};

}  // namespace tolvane
