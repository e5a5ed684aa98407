// Wave PM (Whistler): how large the n-bar change is against its own recent size.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/seeded_average.hpp"
#include "error.hpp"
#include "indicators/momentum/lagged_close.hpp"

namespace tolvane {

/// s = d^2 with d the change over n closes; var = `Ema`(n) of s (the current s included);
/// w = 1 - exp(-s / (2 var)), or 0 when var is not above 0; value = 100 * `Ema`(smooth) of w. A w
/// that is not finite gives no value and is kept out of the second average.
class WavePm {
  public:
    static Expected<WavePm> make(std::uint64_t n, std::uint64_t smooth) {
        if (auto err = check_window_length(n)) return *err;
        if (auto err = check_window_length(smooth)) return *err;
        return WavePm(n, smooth);
    }

    std::optional<double> update(double x) {
        const auto back = closes_.push(x);
        if (!back) return std::nullopt;
        const double d = x - *back;
        const double s = d * d;
        const auto var = variance_.update(s);
        if (!var) return std::nullopt;
        const double w = *var > 0.0 ? 1.0 - std::exp(-s / (2.0 * *var)) : 0.0;
        if (!std::isfinite(w)) return std::nullopt;
        const auto smoothed = smooth_.update(w);
        if (!smoothed) return std::nullopt;
        return 100.0 * *smoothed;
    }

    std::uint64_t warmup_period() const { return closes_.span() + variance_.length() + smooth_.length() - 2; }

  private:
    WavePm(std::uint64_t n, std::uint64_t smooth) : closes_(n), variance_(n), smooth_(smooth) {}
    LaggedClose closes_;
    EmaAverage variance_;
    EmaAverage smooth_;
};

}  // namespace tolvane
