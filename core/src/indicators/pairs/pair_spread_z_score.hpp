// The z-score of the log spread of a pair hedged by a rolling beta.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/paired_moments.hpp"
#include "blocks/parameter_checks.hpp"
#include "blocks/rolling_moments.hpp"
#include "error.hpp"

namespace tolvane {

/// The log spread e = ln x - beta ln y, beta being the slope of ln x on ln y over the last
/// beta_period pairs (no intercept, re-estimated at every pair), standardised over the last z_period
/// spreads: (e - mean) / population deviation, or 0 while the spreads do not vary. Both values must
/// be above zero: a pair with a zero or negative value is refused whole.
class PairSpreadZScore {
  public:
    static Expected<PairSpreadZScore> make(std::uint64_t beta_period, std::uint64_t z_period) {
        if (auto err = check_period_at_least(beta_period, 2, "pair spread z-score needs beta_period >= 2"))
            return *err;
        if (auto err = check_period_at_least(z_period, 2, "pair spread z-score needs z_period >= 2"))
            return *err;
        return PairSpreadZScore(beta_period, z_period);
    }

    std::optional<double> update(double x, double y) {
        if (!(x > 0.0 && y > 0.0)) return std::nullopt;
        const double lx = std::log(x);
        const double ly = std::log(y);
        logs_.push(lx, ly);
        if (!logs_.full()) return std::nullopt;
        const double e = lx - logs_.statistics().slope() * ly;
        spreads_.push(e);
        if (!spreads_.full()) return std::nullopt;
        const double variance = spreads_.population_variance();
        if (variance == 0.0) return 0.0;
        return (e - spreads_.mean()) / std::sqrt(variance);
    }

    std::uint64_t warmup_period() const { return logs_.length() + spreads_.length() - 1; }

  private:
    PairSpreadZScore(std::uint64_t beta_period, std::uint64_t z_period)
        : logs_(beta_period), spreads_(z_period) {}
    PairedMoments logs_;
    RollingMoments spreads_;
};

}  // namespace tolvane
