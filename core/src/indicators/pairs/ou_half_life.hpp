// The half-life of mean reversion of the spread, from an Ornstein-Uhlenbeck fit over a window.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "blocks/parameter_checks.hpp"
#include "blocks/window.hpp"
#include "error.hpp"
#include "indicators/pairs/spread_lag.hpp"

namespace tolvane {

/// -ln 2 / b over the last n spreads s = x - y, where b is the slope of the step s_(k+1) - s_k on
/// the level s_k; 0 when b >= 0 (the spread does not revert) or when the spread does not vary.
class OuHalfLife {
  public:
    static Expected<OuHalfLife> make(std::uint64_t n) {
        if (auto err = check_period_at_least(n, 3, "OU half-life needs period >= 3")) return *err;
        return OuHalfLife(n);
    }

    std::optional<double> update(double x, double y) {
        spreads_.push(x - y);
        if (!spreads_.full()) return std::nullopt;
        const LagMoments m = lag_moments(spreads_, LagTarget::Step, scratch_);
        if (m.variance == 0.0) return 0.0;
        const double b = m.covariance / m.variance;
        if (!(b < 0.0)) return 0.0;
        return -0.6931471805599453 / b;
    }

    std::uint64_t warmup_period() const { return spreads_.capacity(); }

  private:
    explicit OuHalfLife(std::uint64_t n) : spreads_(Window<double>::reserved(n)) {
        scratch_.reserve(static_cast<std::size_t>(n));
    }
    Window<double> spreads_;
    std::vector<double> scratch_;
};

}  // namespace tolvane
