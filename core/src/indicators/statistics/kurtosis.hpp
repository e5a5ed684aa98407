// Population excess kurtosis of the last n closes, from power sums kept about a shift.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/parameter_checks.hpp"
#include "error.hpp"
#include "indicators/statistics/power_sums.hpp"

namespace tolvane {

/// (E[d^4] - 4 E[d] E[d^3] + 6 E[d]^2 E[d^2] - 3 E[d]^4) / v^2 - 3 over the window; 0 when v is 0.
class Kurtosis {
  public:
    static Expected<Kurtosis> make(std::uint64_t n) {
        if (auto err = check_period_at_least(n, 4, "kurtosis needs period >= 4")) return *err;
        return Kurtosis(n);
    }

    std::optional<double> update(double close) {
        auto m = sums_.update(close);
        if (!m) return std::nullopt;
        if (m->variance == 0.0) return 0.0;
        const double e1_squared = m->e1 * m->e1;
        const double central4 =
            m->e4 - 4.0 * m->e1 * m->e3 + 6.0 * e1_squared * m->e2 - 3.0 * (e1_squared * e1_squared);
        return central4 / (m->variance * m->variance) - 3.0;
    }

    std::uint64_t warmup_period() const { return sums_.length(); }

  private:
    explicit Kurtosis(std::uint64_t n) : sums_(n) {}
    PowerSums sums_;
};

}  // namespace tolvane
