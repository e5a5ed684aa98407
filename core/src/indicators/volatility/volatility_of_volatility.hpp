// Volatility of volatility: the sample deviation of rolling sample deviations of log returns.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/parameter_checks.hpp"
#include "blocks/rolling_moments.hpp"
#include "error.hpp"
#include "indicators/volatility/log_returns.hpp"

namespace tolvane {

/// The sample deviation of the last vov_window rolling sample deviations of vol_window returns.
class VolatilityOfVolatility {
  public:
    static Expected<VolatilityOfVolatility> make(std::uint64_t vol_window, std::uint64_t vov_window) {
        // The shared zero check runs before the minimum-of-two rule, so a zero length gets that
        // check's error.
        if (auto err = check_both_non_zero(vol_window, vov_window)) return *err;
        if (vol_window < 2 || vov_window < 2)
            return IndicatorError::invalid_period("vol-of-vol windows must both be >= 2");
        return VolatilityOfVolatility(vol_window, vov_window);
    }

    std::optional<double> update(double close) {
        // A close failing positive_close gives no value and leaves all state untouched.
        if (!positive_close(close)) return std::nullopt;
        auto r = returns_.next(close);
        if (!r) return std::nullopt;
        returns_window_.push(*r);
        if (!returns_window_.full()) return std::nullopt;
        // With vol_window 3 and vov_window 2, the first deviation enters with the third return and
        // the first value comes with the fourth.
        deviations_.push(returns_window_.sample_stddev());
        if (!deviations_.full()) return std::nullopt;
        return deviations_.sample_stddev();
    }

    std::uint64_t warmup_period() const {
        // saturating_add keeps two large lengths from wrapping round.
        return saturating_add(returns_window_.length(), deviations_.length());
    }

  private:
    VolatilityOfVolatility(std::uint64_t vol_window, std::uint64_t vov_window)
        : returns_window_(vol_window), deviations_(vov_window) {}
    LogReturns returns_;
    RollingMoments returns_window_;
    // Holds the last vov_window deviations, each taken over a full returns window.
    RollingMoments deviations_;
};

}  // namespace tolvane
