// Smoothed (running) moving average.
#pragma once

#include <cstdint>
#include <optional>

#include "error.hpp"

namespace tolvane {

/// The mean of the first n closes, then (x + (n - 1) prev) / n: a true division, no fused step.
class Smma {
  public:
    static Expected<Smma> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return Smma(n);
    }

    std::optional<double> update(double x) {
        if (seen_ >= n_) {
            value_ = (x + n_minus_one_ * value_) / n_real_;
            return value_;
        }
        value_ = x + value_;  // the seed sum, in arrival order
        if (++seen_ < n_) return std::nullopt;
        value_ = value_ / n_real_;
        return value_;
    }

    std::uint64_t warmup_period() const { return n_; }

  private:
    explicit Smma(std::uint64_t n)
        : n_(n), n_real_(static_cast<double>(n)), n_minus_one_(static_cast<double>(n - 1)) {}
    std::uint64_t n_;
    std::uint64_t seen_ = 0;
    double n_real_;
    double n_minus_one_;
    double value_ = 0.0;  // the seed sum until n closes are seen
};

}  // namespace tolvane
