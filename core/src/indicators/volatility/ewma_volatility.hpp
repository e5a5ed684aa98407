// EWMA volatility: the root of an exponentially weighted variance of log returns.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "error.hpp"
#include "indicators/volatility/log_returns.hpp"

namespace tolvane {

/// The square root of an exponentially weighted variance of returns: the first return sets it to
/// r^2, later ones to (1 - lambda) r r + variance * lambda.
class EwmaVolatility {
  public:
    static Expected<EwmaVolatility> make(double lambda) {
        if (!(lambda > 0.0 && lambda < 1.0))
            return IndicatorError::invalid_parameter(
                "EWMA volatility lambda must be in the open interval (0, 1)");
        return EwmaVolatility(lambda);
    }

    std::optional<double> update(double close) {
        if (!positive_close(close)) return std::nullopt;
        auto r = returns_.next(close);
        if (!r) return std::nullopt;
        if (has_variance_) {
            variance_ = (1.0 - lambda_) * *r * *r + variance_ * lambda_;
        } else {
            variance_ = *r * *r;
            has_variance_ = true;
        }
        return std::sqrt(std::max(variance_, 0.0));
    }

    std::uint64_t warmup_period() const { return 2; }

  private:
    explicit EwmaVolatility(double lambda) : lambda_(lambda) {}
    LogReturns returns_;
    double lambda_;
    double variance_ = 0.0;
    bool has_variance_ = false;
};

}  // namespace tolvane
