// The core of the per-bar range volatility estimators: a windowed term sum, annualised, in percent.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/running_sum.hpp"
#include "inputs.hpp"

namespace tolvane {

/// A per-bar term summed over the last n bars, with the estimator's scaling applied to the sum.
/// `Term` gives the bar's term; `Scale` turns (sum, n) into the variance estimate.
template <typename Derived>
class RangeEstimator {
  public:
    std::optional<double> update(const Bar& bar) {
        terms_.push(Derived::term(bar));
        if (!terms_.full()) return std::nullopt;
        return annualise_ * std::sqrt(std::max(Derived::variance(terms_.sum(), n_), 0.0)) * 100.0;
    }

    std::uint64_t warmup_period() const { return terms_.window().capacity(); }

  protected:
    RangeEstimator(std::uint64_t n, std::uint64_t periods_per_year)
        : terms_(WindowSum::plain(n)),
          n_(static_cast<double>(n)),
          annualise_(std::sqrt(static_cast<double>(periods_per_year))) {}

  private:
    WindowSum terms_;
    double n_;
    double annualise_;
};

}  // namespace tolvane
