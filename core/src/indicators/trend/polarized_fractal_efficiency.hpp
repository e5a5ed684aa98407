// Polarized fractal efficiency: the straight-line distance over the stepped path of the closes,
// signed by the direction and smoothed.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/numeric.hpp"
#include "blocks/running_sum.hpp"
#include "blocks/window.hpp"
#include "error.hpp"
#include "indicators/moving_averages/ema.hpp"

namespace tolvane {

/// Each close after the first adds the step sqrt(mul_add(d, d, 1)), d the change from the previous
/// close, to a plain running sum of the last `period` steps (never recomputed). Once period + 1
/// closes are held, with D = close - the close `period` bars ago: raw = sqrt(mul_add(D, D, period^2))
/// times 100 with the sign of D (0 when D is 0), over the sum of steps. A raw value that is not
/// finite gives no value; the others feed an `Ema` of `smoothing`, whose value is published.
class PolarizedFractalEfficiency {
  public:
    static Expected<PolarizedFractalEfficiency> make(std::uint64_t period, std::uint64_t smoothing) {
        if (auto err = check_window_length(period)) return *err;
        if (auto err = check_window_length(smoothing)) return *err;
        return PolarizedFractalEfficiency(period, smoothing);
    }

    std::optional<double> update(double close) {
        const bool first = closes_.empty();
        const double d = first ? 0.0 : close - closes_.newest();
        closes_.push(close);
        if (first) return std::nullopt;
        steps_.push(std::sqrt(mul_add(d, d, 1.0)));
        if (!closes_.full()) return std::nullopt;
        const double distance = close - closes_.oldest();
        const double sign = distance > 0.0 ? 100.0 : (distance < 0.0 ? -100.0 : 0.0);
        const double raw = std::sqrt(mul_add(distance, distance, period_squared_)) * sign / steps_.sum();
        if (!std::isfinite(raw)) return std::nullopt;
        return ema_.update(raw);
    }

    std::uint64_t warmup_period() const { return closes_.capacity() - 1 + ema_.warmup_period(); }

  private:
    PolarizedFractalEfficiency(std::uint64_t period, std::uint64_t smoothing)
        : closes_(Window<double>::reserved(period + 1)),
          steps_(WindowSum::incremental(period)),
          period_squared_(static_cast<double>(period) * static_cast<double>(period)),
          ema_(smoothing) {}
    Window<double> closes_;
    WindowSum steps_;
    double period_squared_;
    Ema ema_;
};

}  // namespace tolvane
