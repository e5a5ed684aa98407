// Cybernetic cycle (Ehlers): the cycle component of a four-close smoothing, by a two-pole high-pass.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "error.hpp"

namespace tolvane {

/// alpha = 2 / (n + 1). smooth = (x3 + (2 x2 + (2 x1 + x))) / 6 once three previous closes exist, else
/// the close. From the third close: cycle = (1 - alpha/2)^2 (s - 2 s1 + s2) + 2 (1 - alpha) cycle1 -
/// (1 - alpha)^2 cycle2; on the first two, cycle = (x - 2 x1 + x2) / 4 with a missing close replaced by
/// the close itself. A value at every close.
class CyberneticCycle {
  public:
    static Expected<CyberneticCycle> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return CyberneticCycle(n);
    }

    std::optional<double> update(double x) {
        if (!std::isfinite(x)) return std::nullopt;
        const double x1 = count_ >= 1 ? x1_ : x;
        const double x2 = count_ >= 2 ? x2_ : x;
        const double smooth = count_ >= 3 ? (x3_ + (2.0 * x2_ + (2.0 * x1_ + x))) / 6.0 : x;
        double cycle;
        if (count_ >= 2)
            cycle = k0_ * (smooth - 2.0 * s1_ + s2_) + k1_ * c1_ - k2_ * c2_;
        else
            cycle = (x - 2.0 * x1 + x2) / 4.0;
        if (count_ < 3) ++count_;
        x3_ = x2_;
        x2_ = x1_;
        x1_ = x;
        s2_ = s1_;
        s1_ = smooth;
        c2_ = c1_;
        c1_ = cycle;
        return cycle;
    }

    std::uint64_t warmup_period() const { return 1; }

  private:
    explicit CyberneticCycle(std::uint64_t n) {
        const double alpha = 2.0 / (static_cast<double>(n) + 1.0);
        const double half = 1.0 - 0.5 * alpha;
        k0_ = half * half;
        k1_ = 2.0 * (1.0 - alpha);
        k2_ = (1.0 - alpha) * (1.0 - alpha);
    }
    double k0_ = 0.0;
    double k1_ = 0.0;
    double k2_ = 0.0;
    double x1_ = 0.0;
    double x2_ = 0.0;
    double x3_ = 0.0;
    double s1_ = 0.0;
    double s2_ = 0.0;
    double c1_ = 0.0;
    double c2_ = 0.0;
    int count_ = 0;  // previous closes held, at most 3
};

}  // namespace tolvane
