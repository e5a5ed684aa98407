// Kase DevStop: a trailing stop at the mean plus a multiple of the deviation of two-bar ranges.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "blocks/numeric.hpp"
#include "blocks/parameter_checks.hpp"
#include "blocks/rolling_moments.hpp"
#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// `value` (the stop) and `direction`. From the second bar, the two-bar range max(high, previous
/// high) - min(low, previous low) enters a moment window of `period`; once full, Z = mean +
/// multiplier * sample deviation. The first full bar is long with the extreme at the high and the
/// stop at high - Z. Long: the extreme follows the highest high and the stop ratchets up to
/// extreme - Z; a close below the stop turns short at low + Z. Short mirrors it.
class KaseDevStop {
  public:
    static constexpr std::array<const char*, 2> outputs{"value", "direction"};

    static Expected<KaseDevStop> make(std::uint64_t period, double multiplier) {
        if (period < 2) return IndicatorError::invalid_period("Kase DevStop period must be >= 2");
        if (auto err = check_bounded(period)) return *err;
        if (auto err = check_multiplier(multiplier)) return *err;
        return KaseDevStop(period, multiplier);
    }

    std::optional<std::array<double, 2>> update(const Bar& bar) {
        const bool first = !has_previous_;
        const double range = max_num(bar.high, previous_high_) - min_num(bar.low, previous_low_);
        previous_high_ = bar.high;
        previous_low_ = bar.low;
        has_previous_ = true;
        if (first) return std::nullopt;
        ranges_.push(range);
        if (!ranges_.full()) return std::nullopt;
        const double z = ranges_.mean() + multiplier_ * ranges_.sample_stddev();
        if (!started_) {
            started_ = true;
            direction_ = 1.0;
            extreme_ = bar.high;
            stop_ = bar.high - z;
        } else if (direction_ > 0.0) {
            extreme_ = max_num(extreme_, bar.high);
            stop_ = max_num(stop_, extreme_ - z);
            if (bar.close < stop_) {
                direction_ = -1.0;
                extreme_ = bar.low;
                stop_ = bar.low + z;
            }
        } else {
            extreme_ = min_num(extreme_, bar.low);
            stop_ = min_num(stop_, extreme_ + z);
            if (bar.close > stop_) {
                direction_ = 1.0;
                extreme_ = bar.high;
                stop_ = bar.high - z;
            }
        }
        return std::array<double, 2>{stop_, direction_};
    }

    std::uint64_t warmup_period() const { return ranges_.length() + 1; }

  private:
    KaseDevStop(std::uint64_t period, double multiplier) : ranges_(period), multiplier_(multiplier) {}
    RollingMoments ranges_;
    double multiplier_;
    double previous_high_ = 0.0;
    double previous_low_ = 0.0;
    double extreme_ = 0.0;
    double stop_ = 0.0;
    double direction_ = 1.0;
    bool has_previous_ = false;
    bool started_ = false;
};

}  // namespace tolvane
