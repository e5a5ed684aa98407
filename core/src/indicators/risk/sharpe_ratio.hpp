// Sharpe ratio of the last n returns: the excess of their mean over the risk-free rate, per unit of
// their sample standard deviation. Not annualised.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/parameter_checks.hpp"
#include "blocks/rolling_moments.hpp"
#include "error.hpp"

namespace tolvane {

class SharpeRatio {
  public:
    static Expected<SharpeRatio> make(std::uint64_t n, double risk_free) {
        if (auto err = check_period_at_least(n, 2, "sharpe ratio needs period >= 2")) return *err;
        return SharpeRatio(n, risk_free);
    }

    std::optional<double> update(double x) {
        moments_.push(x);
        if (!moments_.full()) return std::nullopt;
        const double v = moments_.sample_variance();
        // A window without spread has no risk to divide by: 0 rather than an infinity.
        if (v == 0.0) return 0.0;
        return (moments_.mean() - risk_free_) / std::sqrt(v);
    }

    std::uint64_t warmup_period() const { return moments_.length(); }

  private:
    SharpeRatio(std::uint64_t n, double risk_free) : moments_(n), risk_free_(risk_free) {}
    RollingMoments moments_;
    double risk_free_;
};

}  // namespace tolvane
