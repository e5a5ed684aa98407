// Exponential moving average of the close: the mean-seeded `EmaAverage` behind the indicator shape.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/seeded_average.hpp"
#include "error.hpp"

namespace tolvane {

/// Mean of the first n closes (the first value, at the n-th close), then one fused step
/// alpha * x + (1 - alpha) * ema per close, alpha = 2 / (n + 1).
class Ema {
  public:
    static Expected<Ema> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return Ema(n);
    }

    /// For owners that have already checked `n` as a window length.
    explicit Ema(std::uint64_t n) : average_(n) {}

    /// `x` must be finite.
    std::optional<double> update(double x) { return average_.update(x); }

    std::uint64_t warmup_period() const { return average_.length(); }
    bool seeded() const { return average_.seeded(); }
    /// The current average; meaningful once seeded.
    double value() const { return average_.value(); }

  private:
    EmaAverage average_;
};

}  // namespace tolvane
