// Bipower variation: pi/2 times the sum of |r_i * r_(i-1)| over the last n log returns.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "blocks/parameter_checks.hpp"
#include "blocks/running_sum.hpp"
#include "blocks/window.hpp"
#include "error.hpp"
#include "indicators/volatility/log_returns.hpp"

namespace tolvane {

/// pi/2 times the sum of |r_i * r_(i-1)| over the adjacent pairs of the last n returns (not divided
/// by the number of pairs). The pair sum runs beside the window: a new return adds its pair with the
/// newest held return, an evicted return takes its pair with the next-oldest with it, and the sum is
/// recomputed exactly from the window every n updates.
class BipowerVariation {
  public:
    static Expected<BipowerVariation> make(std::uint64_t n) {
        if (n == 0) return IndicatorError::period_zero();
        if (n < 2) return IndicatorError::invalid_period("bipower variation period must be >= 2");
        if (auto err = check_bounded(n)) return *err;
        return BipowerVariation(n);
    }

    std::optional<double> update(double close) {
        if (!positive_close(close)) return std::nullopt;
        auto r = returns_.next(close);
        if (!r) return std::nullopt;
        const double entering = returns_window_.empty() ? 0.0 : std::fabs(*r * returns_window_.newest());
        if (returns_window_.full())
            pairs_.replace(std::fabs(returns_window_[1] * returns_window_[0]), entering);
        else if (!returns_window_.empty())
            pairs_.add(entering);
        returns_window_.push(*r);
        if (pairs_.tick()) pairs_.reset_to(exact_pair_sum());
        if (!returns_window_.full()) return std::nullopt;
        return std::max(pairs_.value(), 0.0) * 1.5707963267948966;
    }

    std::uint64_t warmup_period() const { return returns_window_.capacity() + 1; }

  private:
    explicit BipowerVariation(std::uint64_t n) : returns_window_(Window<double>::reserved(n)), pairs_(n) {}

    double exact_pair_sum() const {
        double sum = 0.0;
        for (std::size_t i = 1; i < returns_window_.size(); ++i)
            sum += std::fabs(returns_window_[i] * returns_window_[i - 1]);
        return sum;
    }

    LogReturns returns_;
    Window<double> returns_window_;
    RunningSum pairs_;
};

}  // namespace tolvane
