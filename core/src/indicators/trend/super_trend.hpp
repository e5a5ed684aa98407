// SuperTrend: ATR bands around the bar's midpoint that carry over while the trend holds.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "blocks/numeric.hpp"
#include "blocks/parameter_checks.hpp"
#include "blocks/true_range_series.hpp"
#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// `value` (the final lower band while the direction is up, the final upper band while down) and
/// `direction` (+1 or -1), from the bar where the ATR of `period` is ready. Basic bands are
/// midpoint(high, low) +- ATR * multiplier; a final band keeps its previous level unless the basic
/// band tightens it or the previous close crossed it. The first ready bar is up with the basic bands.
class SuperTrend {
  public:
    static constexpr std::array<const char*, 2> outputs{"value", "direction"};

    static Expected<SuperTrend> make(std::uint64_t period, double multiplier) {
        if (auto err = check_multiplier(multiplier)) return *err;
        if (auto err = check_window_length(period)) return *err;
        return SuperTrend(period, multiplier);
    }

    std::optional<std::array<double, 2>> update(const Bar& bar) {
        auto atr = atr_.update(bar);
        if (!atr) return std::nullopt;
        const double mid = midpoint(bar.high, bar.low);
        const double basic_upper = mid + *atr * multiplier_;
        const double basic_lower = mid - *atr * multiplier_;
        if (!started_) {
            started_ = true;
            direction_ = 1.0;
            upper_ = basic_upper;
            lower_ = basic_lower;
        } else {
            const double pc = previous_close_;
            if (pc < lower_ || lower_ < basic_lower) lower_ = basic_lower;
            if (basic_upper < upper_ || pc > upper_) upper_ = basic_upper;
            if (direction_ < 0.0)
                direction_ = bar.close > upper_ ? 1.0 : -1.0;
            else
                direction_ = bar.close < lower_ ? -1.0 : 1.0;
        }
        previous_close_ = bar.close;
        return std::array<double, 2>{direction_ > 0.0 ? lower_ : upper_, direction_};
    }

    std::uint64_t warmup_period() const { return atr_.length(); }

  private:
    SuperTrend(std::uint64_t period, double multiplier) : atr_(period), multiplier_(multiplier) {}
    AverageTrueRange atr_;
    double multiplier_;
    double upper_ = 0.0;
    double lower_ = 0.0;
    double direction_ = 1.0;
    double previous_close_ = 0.0;
    bool started_ = false;
};

}  // namespace tolvane
