// Volatility cone: the current rolling volatility of log returns against its own recent values.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "blocks/parameter_checks.hpp"
#include "blocks/quantile.hpp"
#include "blocks/rolling_moments.hpp"
#include "blocks/window.hpp"
#include "error.hpp"
#include "indicators/volatility/log_returns.hpp"
#include "inputs.hpp"

namespace tolvane {

/// The current rolling volatility (sample deviation of the last `window` returns) against its own
/// last `lookback` values: `current`, `min`, `median`, `max`, and `percentile`, the share of the
/// history at or below the current value, in percent. A bar whose close is not positive changes
/// nothing and answers the last produced outputs again.
class VolatilityCone {
  public:
    static constexpr std::array<const char*, 5> outputs{"current", "min", "median", "max", "percentile"};

    static Expected<VolatilityCone> make(std::uint64_t window, std::uint64_t lookback) {
        if (auto err = check_both_non_zero(window, lookback)) return *err;
        if (window < 2 || lookback < 2)
            return IndicatorError::invalid_period("volatility cone window and lookback must both be >= 2");
        return VolatilityCone(window, lookback);
    }

    std::optional<std::array<double, 5>> update(const Bar& bar) {
        if (!positive_close(bar.close)) return last_;
        auto r = returns_.next(bar.close);
        if (!r) return std::nullopt;
        returns_window_.push(*r);
        if (!returns_window_.full()) return std::nullopt;
        const double current = returns_window_.sample_stddev();
        history_.push(current);
        if (!history_.full()) return std::nullopt;
        auto sorted = scratch_.sorted(history_);
        double at_or_below = 0.0;
        for (double v : sorted)
            if (v <= current) at_or_below += 1.0;
        const double lookback = static_cast<double>(sorted.size());
        last_ = std::array<double, 5>{current, sorted.front(), median_of_sorted(sorted), sorted.back(),
                                      at_or_below / lookback * 100.0};
        return last_;
    }

    std::uint64_t warmup_period() const {
        return saturating_add(returns_window_.length(), history_.capacity());
    }

  private:
    VolatilityCone(std::uint64_t window, std::uint64_t lookback)
        : returns_window_(window), history_(lookback) {}
    LogReturns returns_;
    RollingMoments returns_window_;
    Window<double> history_;
    SortScratch scratch_;
    std::optional<std::array<double, 5>> last_;
};

}  // namespace tolvane
