// Relative volatility index: the share of the close deviation counted on rising closes, Wilder-smoothed.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/parameter_checks.hpp"
#include "blocks/rolling_moments.hpp"
#include "blocks/seeded_average.hpp"
#include "error.hpp"

namespace tolvane {

/// The relative volatility index: the population deviation of the last n closes, counted as "up"
/// on a rising close and "down" on a falling one, each Wilder-smoothed over n;
/// 100 * up / (up + down), or 50 when both averages are 0.
class RviVolatility {
  public:
    static Expected<RviVolatility> make(std::uint64_t n) {
        if (n == 0) return IndicatorError::period_zero();
        if (n < 2) return IndicatorError::invalid_period("RVI period must be >= 2");
        if (auto err = check_bounded(n)) return *err;
        return RviVolatility(n);
    }

    std::optional<double> update(double close) {
        const double previous = previous_close_;
        previous_close_ = close;
        moments_.push(close);
        if (!moments_.full()) return std::nullopt;
        const double s = moments_.population_stddev();
        auto up = up_.update(close > previous ? s : 0.0);
        auto down = down_.update(close < previous ? s : 0.0);
        if (!up || !down) return std::nullopt;
        const double total = *up + *down;
        if (total == 0.0) return 50.0;
        return 100.0 * *up / total;
    }

    std::uint64_t warmup_period() const { return 2 * moments_.length() - 1; }

  private:
    explicit RviVolatility(std::uint64_t n) : moments_(n), up_(n), down_(n) {}
    RollingMoments moments_;
    DividingWilderAverage up_;
    DividingWilderAverage down_;
    double previous_close_ = 0.0;  // the window is full only after the first close was stored here
};

}  // namespace tolvane
