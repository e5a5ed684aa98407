// Rogers-Satchell volatility: drift-independent, from each bar's prices, annualised, in percent.
#pragma once

#include <cmath>
#include <cstdint>

#include "blocks/numeric.hpp"
#include "blocks/parameter_checks.hpp"
#include "error.hpp"
#include "indicators/volatility/range_estimator.hpp"
#include "inputs.hpp"

namespace tolvane {

/// The Rogers-Satchell term ln(h/c) ln(h/o) + ln(l/c) ln(l/o), the first product fused.
inline double rogers_satchell_term(const Bar& bar) {
    return mul_add(std::log(bar.high / bar.close), std::log(bar.high / bar.open),
                   std::log(bar.low / bar.close) * std::log(bar.low / bar.open));
}

/// Rogers-Satchell: the mean of the Rogers-Satchell terms.
class RogersSatchellVolatility : public RangeEstimator<RogersSatchellVolatility> {
  public:
    static Expected<RogersSatchellVolatility> make(std::uint64_t n, std::uint64_t periods_per_year) {
        if (auto err = check_both_non_zero(n, periods_per_year)) return *err;
        return RogersSatchellVolatility(n, periods_per_year);
    }
    static double term(const Bar& bar) { return rogers_satchell_term(bar); }
    static double variance(double sum, double n) { return sum / n; }

  private:
    RogersSatchellVolatility(std::uint64_t n, std::uint64_t ppy) : RangeEstimator(n, ppy) {}
};

}  // namespace tolvane
