// GARCH(1,1) volatility: the root of the GARCH(1,1) conditional variance of log returns.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "error.hpp"
#include "indicators/volatility/log_returns.hpp"

namespace tolvane {

/// GARCH(1,1) conditional volatility: the long-run variance omega / (1 - alpha - beta) at the first
/// return, then (omega + alpha r_prev^2) + beta variance_prev, r_prev being the previous return.
class Garch11 {
  public:
    static Expected<Garch11> make(double omega, double alpha, double beta) {
        if (!(std::isfinite(omega) && std::isfinite(alpha) && std::isfinite(beta)))
            return IndicatorError::invalid_parameter("GARCH(1,1) parameters must be finite");
        if (!(omega > 0.0)) return IndicatorError::invalid_parameter("GARCH(1,1) omega must be > 0");
        if (!(alpha >= 0.0 && beta >= 0.0))
            return IndicatorError::invalid_parameter("GARCH(1,1) alpha and beta must be >= 0");
        if (!(alpha + beta < 1.0))
            return IndicatorError::invalid_parameter(
                "GARCH(1,1) requires alpha + beta < 1 (covariance stationarity)");
        return Garch11(omega, alpha, beta);
    }

    std::optional<double> update(double close) {
        if (!positive_close(close)) return std::nullopt;
        auto r = returns_.next(close);
        if (!r) return std::nullopt;
        if (has_variance_) {
            variance_ = (omega_ + alpha_ * previous_square_) + beta_ * variance_;
        } else {
            variance_ = long_run_;
            has_variance_ = true;
        }
        previous_square_ = *r * *r;
        return std::sqrt(variance_);
    }

    std::uint64_t warmup_period() const { return 2; }

  private:
    Garch11(double omega, double alpha, double beta)
        : omega_(omega), alpha_(alpha), beta_(beta), long_run_(omega / (1.0 - alpha - beta)) {}
    LogReturns returns_;
    double omega_;
    double alpha_;
    double beta_;
    double long_run_;
    double variance_ = 0.0;
    double previous_square_ = 0.0;
    bool has_variance_ = false;
};

}  // namespace tolvane
