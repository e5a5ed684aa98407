// Volume zone oscillator: the EMA of the volume signed by the close's direction over the EMA of the
// volume, in percent.
#pragma once

#include <cstdint>
#include <optional>

#include "error.hpp"
#include "indicators/moving_averages/ema.hpp"
#include "inputs.hpp"

namespace tolvane {

/// The first bar stores its close. Afterwards the signed volume (+v up, -v down, 0 unchanged) feeds
/// one EMA of n and the volume another; value = 100 * signed EMA / volume EMA, or 0 when the volume
/// EMA is exactly 0.
class Vzo {
  public:
    static Expected<Vzo> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return Vzo(n);
    }

    explicit Vzo(std::uint64_t n) : signed_(n), volume_(n) {}

    std::optional<double> update(const Bar& bar) {
        const bool started = started_;
        const double prev = prev_close_;
        started_ = true;
        prev_close_ = bar.close;
        if (!started) return std::nullopt;
        const double v = bar.volume;
        const double vp = bar.close > prev ? v : (bar.close < prev ? -v : 0.0);
        const std::optional<double> sv = signed_.update(vp);
        const std::optional<double> tv = volume_.update(v);
        if (!sv || !tv) return std::nullopt;
        if (*tv == 0.0) return 0.0;
        return 100.0 * *sv / *tv;
    }

    std::uint64_t warmup_period() const { return volume_.warmup_period() + 1; }

  private:
    Ema signed_;
    Ema volume_;
    double prev_close_ = 0.0;
    bool started_ = false;
};

}  // namespace tolvane
