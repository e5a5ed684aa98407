// Heikin-Ashi oscillator: the smoothed body of the Heikin-Ashi candle.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/numeric.hpp"
#include "blocks/seeded_average.hpp"
#include "error.hpp"
#include "indicators/moving_averages/avg_price.hpp"
#include "inputs.hpp"

namespace tolvane {

/// The `Ema`(n) of ha_close - ha_open, with ha_close = (open + high + low + close) * 0.25 and
/// ha_open = midpoint(previous ha_open, previous ha_close), or midpoint(open, close) on the first
/// bar. A body that is not finite (prices near the largest real) gives no value and is kept out of
/// the average; the candle itself still advances.
class HeikinAshiOscillator {
  public:
    static Expected<HeikinAshiOscillator> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return HeikinAshiOscillator(n);
    }

    std::optional<double> update(const Bar& bar) {
        const double ha_close = avg_price(bar);
        const double ha_open = has_candle_ ? midpoint(ha_open_, ha_close_) : midpoint(bar.open, bar.close);
        ha_open_ = ha_open;
        ha_close_ = ha_close;
        has_candle_ = true;
        const double body = ha_close - ha_open;
        if (!std::isfinite(body)) return std::nullopt;
        return average_.update(body);
    }

    std::uint64_t warmup_period() const { return average_.length(); }

  private:
    explicit HeikinAshiOscillator(std::uint64_t n) : average_(n) {}
    EmaAverage average_;
    double ha_open_ = 0.0;
    double ha_close_ = 0.0;
    bool has_candle_ = false;
};

}  // namespace tolvane
