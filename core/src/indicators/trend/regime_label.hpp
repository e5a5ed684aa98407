// Regime label: the current volatility of log returns against the quartiles of its recent history.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/parameter_checks.hpp"
#include "blocks/quantile.hpp"
#include "blocks/rolling_moments.hpp"
#include "error.hpp"
#include "indicators/volatility/log_returns.hpp"

namespace tolvane {

/// The sample deviation of the last `vol_period` log returns enters a history of the last `lookback`
/// deviations; once the history is full, the current deviation is -1 below its 0.25 quantile, +1
/// above its 0.75 quantile, else 0. A close that is not positive has no log return: no value and no
/// change.
class RegimeLabel {
  public:
    static Expected<RegimeLabel> make(std::uint64_t vol_period, std::uint64_t lookback) {
        if (vol_period < 2) return IndicatorError::invalid_period("regime label needs vol_period >= 2");
        if (auto err = check_bounded(vol_period)) return *err;
        if (lookback < 2) return IndicatorError::invalid_period("regime label needs lookback >= 2");
        if (auto err = check_bounded(lookback)) return *err;
        return RegimeLabel(vol_period, lookback);
    }

    std::optional<double> update(double close) {
        if (!positive_close(close)) return std::nullopt;
        auto r = returns_.next(close);
        if (!r) return std::nullopt;
        moments_.push(*r);
        if (!moments_.full()) return std::nullopt;
        const double deviation = moments_.sample_stddev();
        history_.push(deviation);
        if (!history_.full()) return std::nullopt;
        const auto sorted = history_.sorted();
        if (deviation < quantile_of_sorted(sorted, 0.25)) return -1.0;
        if (deviation > quantile_of_sorted(sorted, 0.75)) return 1.0;
        return 0.0;
    }

    std::uint64_t warmup_period() const { return moments_.length() + history_.capacity(); }

  private:
    RegimeLabel(std::uint64_t vol_period, std::uint64_t lookback)
        : moments_(vol_period), history_(lookback) {}
    LogReturns returns_;
    RollingMoments moments_;
    SortedWindow history_;  // kept sorted, so each bar's quartiles need no sort
};

}  // namespace tolvane
