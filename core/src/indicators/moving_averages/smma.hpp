// Smoothed (running) moving average.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/seeded_average.hpp"
#include "error.hpp"

namespace tolvane {

/// The mean of the first n closes, then (x + (n - 1) prev) / n: a true division, no fused step.
class Smma {
  public:
    static Expected<Smma> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return Smma(n);
    }

    /// For owners that have already checked `n` as a window length.
    explicit Smma(std::uint64_t n) : average_(n) {}

    /// `x` must be finite.
    std::optional<double> update(double x) { return average_.update(x); }

    std::uint64_t warmup_period() const { return average_.length(); }

  private:
    /// (x + (n - 1) prev) / n with a true division.
    struct Step {
        explicit Step(std::uint64_t n)
            : n_real(static_cast<double>(n)), n_minus_one(static_cast<double>(n - 1)) {}
        double next(double prev, double x) const { return (x + n_minus_one * prev) / n_real; }
        double n_real;
        double n_minus_one;
    };

    SeededAverage<Step> average_;
};

}  // namespace tolvane
