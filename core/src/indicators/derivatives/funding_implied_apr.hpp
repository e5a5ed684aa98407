// The funding rate scaled to a year: funding_rate * intervals_per_year.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

// Multiplies each tick's funding rate by a fixed intervals-per-year count, giving a value from the
// first tick on. `make` refuses zero, negative, infinite or NaN counts; the negated test also
// catches NaN, whose comparisons are false. Example: a rate of 0.0001 with 1095 intervals gives
// 0.1095.
class FundingImpliedApr {
  public:
    static Expected<FundingImpliedApr> make(double intervals_per_year) {
        if (!(std::isfinite(intervals_per_year) && intervals_per_year > 0.0))
            return IndicatorError::invalid_parameter("intervals_per_year must be finite and positive");
        return FundingImpliedApr(intervals_per_year);
    }

    std::optional<double> update(const DerivativesTick& t) { return t.funding_rate * intervals_per_year_; }

    std::uint64_t warmup_period() const { return 1; }

  private:
    explicit FundingImpliedApr(double intervals_per_year) : intervals_per_year_(intervals_per_year) {}
    double intervals_per_year_;
};

}  // namespace tolvane
