// Centre of gravity (Ehlers): where the weight of the last n closes sits, counted from the newest.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "blocks/window.hpp"
#include "error.hpp"

namespace tolvane {

/// Once the window of n closes is full, with i = 0 for the newest close: numerator = sum of (i + 1) x_i,
/// denominator = sum of x_i, both summed from the newest close back; value = (n + 1) * 0.5 - numerator /
/// denominator, or 0 while the denominator's magnitude is not above the double epsilon (closes summing
/// to zero have no centre).
class CenterOfGravity {
  public:
    static Expected<CenterOfGravity> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return CenterOfGravity(n);
    }

    std::optional<double> update(double x) {
        if (!std::isfinite(x)) return std::nullopt;
        window_.push(x);
        if (!window_.full()) return std::nullopt;
        double num = 0.0;
        double den = 0.0;
        const std::size_t n = window_.size();
        for (std::size_t i = 0; i < n; ++i) {
            const double v = window_[n - 1 - i];
            num += static_cast<double>(i + 1) * v;
            den += v;
        }
        if (!(std::fabs(den) > 2.220446049250313e-16)) return 0.0;
        return (static_cast<double>(n) + 1.0) * 0.5 - num / den;
    }

    std::uint64_t warmup_period() const { return n_; }

  private:
    explicit CenterOfGravity(std::uint64_t n) : n_(n), window_(Window<double>::reserved(n)) {}
    std::uint64_t n_;
    Window<double> window_;
};

}  // namespace tolvane
