// Zero-lag exponential moving average.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/numeric.hpp"
#include "blocks/seeded_average.hpp"
#include "blocks/window.hpp"
#include "error.hpp"

namespace tolvane {

/// An Ema(n) of the de-lagged close 2 * close - close[lag], lag = (n - 1) / 2, the de-lagged value
/// taken as one fused multiply-add. A non-finite de-lagged value is not fed on.
class Zlema {
  public:
    static Expected<Zlema> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return Zlema(n);
    }

    std::optional<double> update(double x) {
        closes_.push(x);
        if (!closes_.full()) return std::nullopt;
        const double d = mul_add(2.0, x, -closes_.oldest());
        if (!std::isfinite(d)) return std::nullopt;
        return ema_.update(d);
    }

    std::uint64_t warmup_period() const { return lag_ + n_; }

  private:
    explicit Zlema(std::uint64_t n)
        : closes_(Window<double>::reserved((n - 1) / 2 + 1)), ema_(n), n_(n), lag_((n - 1) / 2) {}
    Window<double> closes_;  // the current close and the lag closes before it
    EmaAverage ema_;
    std::uint64_t n_;
    std::uint64_t lag_;
};

}  // namespace tolvane
