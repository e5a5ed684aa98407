// Z-score of the funding rate against the last `period` rates.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

#include "error.hpp"
#include "indicators/statistics/z_score.hpp"
#include "inputs.hpp"

namespace tolvane {

/// `ZScore` of the funding rates: (x - mean) / sqrt(var) for the current rate x, with the mean and
/// population variance of the last `period` rates kept about a shift (the first rate, then the window
/// mean every `period` additions), and 0 when var is 0. Funding often sits at one fixed rate for many
/// intervals; `ZScore` counts such a flat window as var = 0 even before its next recentring. A reading
/// whose funding rate is not finite is refused (no value, nothing changes): taken into the sums it
/// would spoil them until the first recentring after it has left the window.
class FundingRateZScore {
  public:
    static Expected<FundingRateZScore> make(std::uint64_t period) {
        auto z = ZScore::make(period);
        if (!z) return z.take_error();
        return FundingRateZScore(std::move(*z));
    }

    std::optional<double> update(const DerivativesTick& t) {
        if (!std::isfinite(t.funding_rate)) [[unlikely]]
            return std::nullopt;
        return z_.update(t.funding_rate);
    }

    std::uint64_t warmup_period() const { return z_.warmup_period(); }

  private:
    explicit FundingRateZScore(ZScore z) : z_(std::move(z)) {}
    ZScore z_;
};

}  // namespace tolvane
