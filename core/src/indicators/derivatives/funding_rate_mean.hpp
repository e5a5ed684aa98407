// Mean of the last `period` funding rates.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/running_sum.hpp"
#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// A window of the last `period` funding rates with a running sum, recomputed exactly from the window
/// every `period` additions; once full, sum / period. A reading whose funding rate is not finite is
/// refused (no value, nothing changes): taken into the running sum it would outlast its stay in the
/// window (an infinity leaves a NaN behind) until the next exact recomputation.
class FundingRateMean {
  public:
    static Expected<FundingRateMean> make(std::uint64_t period) {
        if (auto err = check_window_length(period)) return *err;
        return FundingRateMean(period);
    }

    std::optional<double> update(const DerivativesTick& t) {
        const double rate = t.funding_rate;
        if (!std::isfinite(rate)) [[unlikely]]
            return std::nullopt;
        rates_.push(rate);
        if (!rates_.full()) return std::nullopt;
        return rates_.mean();
    }

    std::uint64_t warmup_period() const { return rates_.window().capacity(); }

  private:
    explicit FundingRateMean(std::uint64_t period) : rates_(period, period, true) {}
    WindowSum rates_;
};

}  // namespace tolvane
