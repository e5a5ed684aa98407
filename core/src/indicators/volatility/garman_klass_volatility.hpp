// Garman-Klass volatility: Parkinson's terms plus open and close, annualised, in percent.
#pragma once

#include <cmath>
#include <cstdint>

#include "blocks/parameter_checks.hpp"
#include "error.hpp"
#include "indicators/volatility/range_estimator.hpp"
#include "inputs.hpp"

namespace tolvane {

/// Garman-Klass: the mean of 0.5 hl^2 - (2 ln 2 - 1) co^2 with hl = ln(high / low) and
/// co = ln(close / open).
class GarmanKlassVolatility : public RangeEstimator<GarmanKlassVolatility> {
  public:
    static Expected<GarmanKlassVolatility> make(std::uint64_t n, std::uint64_t periods_per_year) {
        if (auto err = check_both_non_zero(n, periods_per_year)) return *err;
        return GarmanKlassVolatility(n, periods_per_year);
    }
    static double term(const Bar& bar) {
        const double hl = std::log(bar.high / bar.low);
        const double co = std::log(bar.close / bar.open);
        return 0.5 * hl * hl + -0.3862943611198906 * co * co;
    }
    static double variance(double sum, double n) { return sum / n; }

  private:
    GarmanKlassVolatility(std::uint64_t n, std::uint64_t ppy) : RangeEstimator(n, ppy) {}
};

}  // namespace tolvane
