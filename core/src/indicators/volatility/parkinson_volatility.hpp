// Parkinson volatility: from each bar's high and low, annualised by sqrt(periods_per_year), in percent.
#pragma once

#include <cmath>
#include <cstdint>

#include "blocks/parameter_checks.hpp"
#include "error.hpp"
#include "indicators/volatility/range_estimator.hpp"
#include "inputs.hpp"

namespace tolvane {

/// Parkinson: the mean of ln(high / low)^2 scaled by the literal 0.3606737602222412 (close to
/// 1 / (4 ln 2), but used exactly as written).
class ParkinsonVolatility : public RangeEstimator<ParkinsonVolatility> {
  public:
    static Expected<ParkinsonVolatility> make(std::uint64_t n, std::uint64_t periods_per_year) {
        if (auto err = check_both_non_zero(n, periods_per_year)) return *err;
        return ParkinsonVolatility(n, periods_per_year);
    }
    static double term(const Bar& bar) {
        const double hl = std::log(bar.high / bar.low);
        return hl * hl;
    }
    static double variance(double sum, double n) { return sum * 0.3606737602222412 / n; }

  private:
    ParkinsonVolatility(std::uint64_t n, std::uint64_t ppy) : RangeEstimator(n, ppy) {}
};

}  // namespace tolvane
