// The first-order autoregression coefficient of the spread over a window.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "blocks/parameter_checks.hpp"
#include "blocks/window.hpp"
#include "error.hpp"
#include "indicators/pairs/spread_lag.hpp"

namespace tolvane {

/// cov(s_k, s_(k+1)) / var(s_k) over the n - 1 consecutive pairs of the last n spreads s = x - y
/// (population moments), or 0 when the spread does not vary.
class SpreadAr1Coefficient {
  public:
    static Expected<SpreadAr1Coefficient> make(std::uint64_t n) {
        if (auto err = check_period_at_least(n, 3, "AR(1) spread coefficient needs period >= 3")) return *err;
        return SpreadAr1Coefficient(n);
    }

    std::optional<double> update(double x, double y) {
        spreads_.push(x - y);
        if (!spreads_.full()) return std::nullopt;
        const LagMoments m = lag_moments(spreads_, LagTarget::NextSpread, scratch_);
        if (m.variance == 0.0) return 0.0;
        return m.covariance / m.variance;
    }

    std::uint64_t warmup_period() const { return spreads_.capacity(); }

  private:
    explicit SpreadAr1Coefficient(std::uint64_t n) : spreads_(Window<double>::reserved(n)) {
        scratch_.reserve(static_cast<std::size_t>(n));
    }
    Window<double> spreads_;
    std::vector<double> scratch_;
};

}  // namespace tolvane
