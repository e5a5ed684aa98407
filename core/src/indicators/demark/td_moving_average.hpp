// TD Moving Average: two simple averages of the bar midpoint, a short and a long one.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "blocks/numeric.hpp"
#include "blocks/parameter_checks.hpp"
#include "error.hpp"
#include "indicators/moving_averages/sma.hpp"
#include "inputs.hpp"

namespace tolvane {

/// "st1" and "st2": the `Sma` of length st1 and of length st2 of midpoint(high, low), once both are
/// full (at bar st2); the value is st1's average.
class TdMovingAverage {
  public:
    static constexpr std::array<const char*, 2> outputs = {"st1", "st2"};

    /// Either length zero, then st1 >= st2, then st1 and st2 above MAX_PERIOD.
    static Expected<TdMovingAverage> make(std::uint64_t st1, std::uint64_t st2) {
        if (auto err = check_both_non_zero(st1, st2)) return *err;
        if (st1 >= st2)
            return IndicatorError::invalid_period(
                "TD moving average ST1 period must be strictly less than ST2");
        if (auto err = check_bounded(st1)) return *err;
        if (auto err = check_bounded(st2)) return *err;
        return TdMovingAverage(st1, st2);
    }

    std::optional<std::array<double, 2>> update(const Bar& bar) {
        const double mid = midpoint(bar.high, bar.low);
        const auto fast = short_.update(mid);
        const auto slow = long_.update(mid);
        if (!slow) return std::nullopt;
        return std::array<double, 2>{*fast, *slow};
    }

    std::uint64_t warmup_period() const { return long_.length(); }

  private:
    TdMovingAverage(std::uint64_t st1, std::uint64_t st2) : short_(st1), long_(st2) {}
    Sma short_;
    Sma long_;
};

}  // namespace tolvane
