// Jump indicator: whether a log return lies beyond a threshold of deviations from the recent mean.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/parameter_checks.hpp"
#include "blocks/rolling_moments.hpp"
#include "error.hpp"
#include "indicators/volatility/log_returns.hpp"

namespace tolvane {

/// +1, -1 or 0: whether the new return lies more than threshold sample deviations above (or below)
/// the mean of the previous n returns; 0 when their variance is exactly 0. The return enters the
/// window only after it has been judged.
class JumpIndicator {
  public:
    static Expected<JumpIndicator> make(std::uint64_t n, double threshold) {
        if (n < 2) return IndicatorError::invalid_period("jump indicator needs period >= 2");
        if (auto err = check_bounded(n)) return *err;
        if (!(std::isfinite(threshold) && threshold > 0.0))
            return IndicatorError::invalid_parameter("jump indicator threshold must be finite and positive");
        return JumpIndicator(n, threshold);
    }

    std::optional<double> update(double close) {
        if (!positive_close(close)) return std::nullopt;
        auto r = returns_.next(close);
        if (!r) return std::nullopt;
        std::optional<double> value;
        if (moments_.full()) {
            const double v = moments_.sample_variance();
            if (v == 0.0) {
                value = 0.0;
            } else {
                const double d = *r - moments_.mean();
                const double limit = std::sqrt(v) * threshold_;
                value = d > limit ? 1.0 : (d < -limit ? -1.0 : 0.0);
            }
        }
        moments_.push(*r);
        return value;
    }

    std::uint64_t warmup_period() const { return moments_.length() + 2; }

  private:
    JumpIndicator(std::uint64_t n, double threshold) : moments_(n), threshold_(threshold) {}
    LogReturns returns_;
    RollingMoments moments_;
    double threshold_;
};

}  // namespace tolvane
