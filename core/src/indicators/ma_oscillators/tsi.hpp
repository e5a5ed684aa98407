// True strength index: double-smoothed momentum over its double-smoothed magnitude.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/parameter_checks.hpp"
#include "blocks/series_change.hpp"
#include "indicators/moving_averages/ema.hpp"

namespace tolvane {

/// m = close - previous close feeds `Ema`(long) then `Ema`(short) (num); |m| feeds a second such
/// chain (den). Once both have produced: (num * 100) / den, or 0 when den is exactly 0.
class Tsi {
  public:
    static Expected<Tsi> make(std::uint64_t long_period, std::uint64_t short_period) {
        if (auto err = check_lengths({long_period, short_period})) return *err;
        return Tsi(long_period, short_period);
    }

    std::optional<double> update(double close) {
        const auto m = change_.next(close);
        if (!m || !std::isfinite(*m)) return std::nullopt;
        const auto num = smooth(num_long_, num_short_, *m);
        const auto den = smooth(den_long_, den_short_, std::fabs(*m));
        if (!num || !den) return std::nullopt;
        if (*den == 0.0) return 0.0;
        return (*num * 100.0) / *den;
    }

    std::uint64_t warmup_period() const { return num_long_.warmup_period() + num_short_.warmup_period(); }

  private:
    Tsi(std::uint64_t long_period, std::uint64_t short_period)
        : num_long_(long_period),
          num_short_(short_period),
          den_long_(long_period),
          den_short_(short_period) {}

    static std::optional<double> smooth(Ema& outer, Ema& inner, double x) {
        const auto first = outer.update(x);
        if (!first) return std::nullopt;
        return inner.update(*first);
    }

    SeriesChange change_;
    Ema num_long_;
    Ema num_short_;
    Ema den_long_;
    Ema den_short_;
};

}  // namespace tolvane
