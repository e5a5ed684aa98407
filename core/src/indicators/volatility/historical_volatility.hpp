// Historical volatility: the annualised sample deviation of the last n log returns, in percent.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/parameter_checks.hpp"
#include "blocks/rolling_moments.hpp"
#include "error.hpp"
#include "indicators/volatility/log_returns.hpp"

namespace tolvane {

/// sqrt(periods_per_year) * (sample deviation of the last n returns) * 100.
class HistoricalVolatility {
  public:
    static Expected<HistoricalVolatility> make(std::uint64_t n, std::uint64_t periods_per_year) {
        if (auto err = check_both_non_zero(n, periods_per_year)) return *err;
        // A sample deviation needs at least two returns, so a period of 1 is refused after the
        // zero check.
        if (n < 2) return IndicatorError::invalid_period("historical volatility period must be >= 2");
        if (auto err = check_bounded(n)) return *err;
        return HistoricalVolatility(n, periods_per_year);
    }

    std::optional<double> update(double close) {
        // A zero or negative close yields nothing and leaves both the previous close and the
        // window untouched.
        if (!positive_close(close)) return std::nullopt;
        auto r = returns_.next(close);
        if (!r) return std::nullopt;
        moments_.push(*r);
        if (!moments_.full()) return std::nullopt;
        // With periods_per_year 252 the factor is about 15.87, so a sample deviation of 0.01 gives
        // about 15.87.
        return annualise_ * std::sqrt(moments_.sample_variance()) * 100.0;
    }

    // n returns need n + 1 accepted closes; for example, n = 20 first answers on the 21st close.
    std::uint64_t warmup_period() const { return moments_.length() + 1; }

  private:
    HistoricalVolatility(std::uint64_t n, std::uint64_t periods_per_year)
        : moments_(n), annualise_(std::sqrt(static_cast<double>(periods_per_year))) {}
    LogReturns returns_;
    RollingMoments moments_;
    double annualise_;
};

}  // namespace tolvane
