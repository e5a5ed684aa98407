// Stochastic of Wilder's RSI.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/extremes.hpp"
#include "blocks/parameter_checks.hpp"
#include "blocks/rsi.hpp"
#include "blocks/window.hpp"
#include "error.hpp"

namespace tolvane {

/// The RSI of rsi_period placed in the range of its last stoch_period values:
/// (rsi - lowest) * 100 / (highest - lowest), or 50 when they are equal.
class StochRsi {
  public:
    /// stoch_period has no upper bound: its window grows with the values it receives instead of
    /// reserving its whole length.
    static Expected<StochRsi> make(std::uint64_t rsi_period, std::uint64_t stoch_period) {
        if (auto err = check_window_length(rsi_period)) return *err;
        if (stoch_period == 0) return IndicatorError::period_zero();
        return StochRsi(rsi_period, stoch_period);
    }

    std::optional<double> update(double x) {
        const auto rsi = rsi_.update(x);
        if (!rsi) return std::nullopt;
        values_.push(*rsi);
        if (!values_.full()) return std::nullopt;
        const double hi = window_max(values_);
        const double lo = window_min(values_);
        if (hi == lo) return 50.0;
        return (*rsi - lo) * 100.0 / (hi - lo);
    }

    std::uint64_t warmup_period() const {
        return saturating_add(rsi_.warmup_period() - 1, values_.capacity());
    }

  private:
    StochRsi(std::uint64_t rsi_period, std::uint64_t stoch_period)
        : rsi_(rsi_period), values_(Window<double>::for_length(stoch_period)) {}
    RsiBlock rsi_;
    Window<double> values_;
};

}  // namespace tolvane
