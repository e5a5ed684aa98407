// Coefficient of determination of the least-squares line of the last n closes against position.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/parameter_checks.hpp"
#include "error.hpp"
#include "indicators/statistics/flat_run.hpp"
#include "indicators/statistics/regression_sums.hpp"

namespace tolvane {

/// slope^2 (D / n) / total over the window, clamped to [0, 1]; 1 for a window without variation.
/// A flat window counts as one even while the sums still hold a residue of the values that have
/// left (its total would be a few ulps, and the ratio that residue's noise).
class RSquared {
  public:
    static Expected<RSquared> make(std::uint64_t n) {
        if (auto err = check_period_at_least(n, 2, "R² needs period >= 2")) return *err;
        return RSquared(n);
    }

    std::optional<double> update(double close) {
        const bool full = sums_.push(close);
        const bool flat = flat_.push(close);
        if (!full) return std::nullopt;
        if (flat) return 1.0;
        return sums_.r_squared(sums_.slope());
    }

    std::uint64_t warmup_period() const { return sums_.length(); }

  private:
    explicit RSquared(std::uint64_t n) : sums_(n), flat_(n) {}
    RegressionSums sums_;
    FlatRun flat_;
};

}  // namespace tolvane
