// Population skewness of the last n closes, from power sums kept about a shift.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/parameter_checks.hpp"
#include "error.hpp"
#include "indicators/statistics/power_sums.hpp"

namespace tolvane {

/// (E[d^3] - 3 E[d] E[d^2] + 2 E[d]^3) / v^1.5 over the window; 0 when v is 0.
class Skewness {
  public:
    static Expected<Skewness> make(std::uint64_t n) {
        if (auto err = check_period_at_least(n, 3, "skewness needs period >= 3")) return *err;
        return Skewness(n);
    }

    std::optional<double> update(double close) {
        auto m = sums_.update(close);
        if (!m) return std::nullopt;
        if (m->variance == 0.0) return 0.0;
        const double e1_cubed = m->e1 * m->e1 * m->e1;
        return (m->e3 - 3.0 * m->e1 * m->e2 + 2.0 * e1_cubed) / std::pow(m->variance, 1.5);
    }

    std::uint64_t warmup_period() const { return sums_.length(); }

  private:
    explicit Skewness(std::uint64_t n) : sums_(n) {}
    PowerSums sums_;
};

}  // namespace tolvane
