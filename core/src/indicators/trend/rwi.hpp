// Random walk index: how far the range since each of the recent bars exceeds what a random walk
// would cover in that time.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "blocks/numeric.hpp"
#include "blocks/parameter_checks.hpp"
#include "blocks/true_range_series.hpp"
#include "blocks/window.hpp"
#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// `high` and `low`, once `period` bars are held. For every lookback x from 2 to period, with the
/// reference bar x - 1 bars back and d = sqrt(x) times the mean of the last x - 1 true ranges (each
/// summed oldest first): high = max over x of (current high - reference low) / d and low = max of
/// (reference high - current low) / d, both starting from 0 and skipping a lookback whose d is 0.
/// Each bar after the first adds its true range to a window of period - 1.
///
/// Every lookback sums its own true ranges afresh, oldest first, so the cost is quadratic in the
/// period; sharing partial sums across lookbacks would change the order of the additions.
class Rwi {
  public:
    static constexpr std::array<const char*, 2> outputs{"high", "low"};

    static Expected<Rwi> make(std::uint64_t period) {
        if (period == 0) return IndicatorError::period_zero();
        if (period < 2) return IndicatorError::invalid_period("RWI requires period >= 2");
        if (auto err = check_bounded(period)) return *err;
        return Rwi(period);
    }

    std::optional<std::array<double, 2>> update(const Bar& bar) {
        const bool first = !true_range_.has_previous();
        const double tr = true_range_.next(bar);
        highs_.push(bar.high);
        lows_.push(bar.low);
        if (!first) true_ranges_.push(tr);
        if (!highs_.full()) return std::nullopt;
        const std::size_t p = highs_.size();
        const std::size_t held = true_ranges_.size();  // p - 1
        double high = 0.0;
        double low = 0.0;
        for (std::size_t x = 2; x <= p; ++x) {
            const std::size_t count = x - 1;
            double sum = 0.0;
            for (std::size_t j = held - count; j < held; ++j) sum += true_ranges_[j];
            const double d = std::sqrt(static_cast<double>(x)) * (sum / static_cast<double>(count));
            if (d == 0.0) continue;
            const std::size_t reference = p - x;
            high = max_num(high, (bar.high - lows_[reference]) / d);
            low = max_num(low, (highs_[reference] - bar.low) / d);
        }
        return std::array<double, 2>{high, low};
    }

    std::uint64_t warmup_period() const { return highs_.capacity(); }

  private:
    explicit Rwi(std::uint64_t period)
        : highs_(Window<double>::reserved(period)),
          lows_(Window<double>::reserved(period)),
          true_ranges_(Window<double>::reserved(period - 1)) {}
    TrueRangeSeries true_range_;
    Window<double> highs_;
    Window<double> lows_;
    Window<double> true_ranges_;
};

}  // namespace tolvane
