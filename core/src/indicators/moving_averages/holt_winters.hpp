// Holt's double exponential smoothing (level and trend).
#pragma once

#include <cstdint>
#include <optional>

#include "error.hpp"

namespace tolvane {

/// The first close is only remembered; the second sets level = close and trend = close - first.
/// Then level' = (level + trend)(1 - alpha) + x alpha, trend' = (1 - beta) trend + (level' - level)
/// beta, and the value is the one-step forecast level + trend.
class HoltWinters {
  public:
    static Expected<HoltWinters> make(double alpha, double beta) {
        if (!(alpha > 0.0 && alpha <= 1.0))
            return IndicatorError::invalid_period("HoltWinters alpha must be in (0.0, 1.0]");
        if (!(beta > 0.0 && beta <= 1.0))
            return IndicatorError::invalid_period("HoltWinters beta must be in (0.0, 1.0]");
        return HoltWinters(alpha, beta);
    }

    std::optional<double> update(double x) {
        switch (seen_) {
            case 0:
                level_ = x;  // the first close, kept to form the first trend
                seen_ = 1;
                return std::nullopt;
            case 1:
                trend_ = x - level_;
                level_ = x;
                seen_ = 2;
                return level_ + trend_;
            default: {
                const double level = (level_ + trend_) * (1.0 - alpha_) + x * alpha_;
                trend_ = (1.0 - beta_) * trend_ + (level - level_) * beta_;
                level_ = level;
                return level_ + trend_;
            }
        }
    }

    std::uint64_t warmup_period() const { return 2; }

  private:
    HoltWinters(double alpha, double beta) : alpha_(alpha), beta_(beta) {}
    double alpha_;
    double beta_;
    double level_ = 0.0;
    double trend_ = 0.0;
    int seen_ = 0;  // closes seen, up to 2
};

}  // namespace tolvane
