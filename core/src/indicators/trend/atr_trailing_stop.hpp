// ATR trailing stop: a stop ATR * multiplier away from the close that trails it on either side.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/numeric.hpp"
#include "blocks/parameter_checks.hpp"
#include "blocks/true_range_series.hpp"
#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// The stop, from the bar where the ATR of `period` is ready; loss = ATR * multiplier. It starts at
/// close - loss. Above the previous stop A the close is trailed from below (max(close - loss, A)
/// while the previous close was also above A, else close - loss); otherwise from above
/// (min(close + loss, A) while both closes are below A, else close + loss).
class AtrTrailingStop {
  public:
    static Expected<AtrTrailingStop> make(std::uint64_t period, double multiplier) {
        if (auto err = check_multiplier(multiplier)) return *err;
        if (auto err = check_window_length(period)) return *err;
        return AtrTrailingStop(period, multiplier);
    }

    std::optional<double> update(const Bar& bar) {
        auto atr = atr_.update(bar);
        if (!atr) return std::nullopt;
        const double loss = *atr * multiplier_;
        const double close = bar.close;
        if (!started_) {
            started_ = true;
            stop_ = close - loss;
        } else {
            const double a = stop_;
            const double pc = previous_close_;
            if (close > a)
                stop_ = pc > a ? max_num(close - loss, a) : close - loss;
            else
                stop_ = close < a && pc < a ? min_num(close + loss, a) : close + loss;
        }
        previous_close_ = close;
        return stop_;
    }

    std::uint64_t warmup_period() const { return atr_.length(); }

  private:
    AtrTrailingStop(std::uint64_t period, double multiplier) : atr_(period), multiplier_(multiplier) {}
    AverageTrueRange atr_;
    double multiplier_;
    double stop_ = 0.0;
    double previous_close_ = 0.0;
    bool started_ = false;
};

}  // namespace tolvane
