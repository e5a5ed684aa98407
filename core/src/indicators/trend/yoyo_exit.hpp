// Yo-yo exit: a ratcheting ATR stop that leaves the trade on a close below it and re-enters once the
// close clears it by another ATR multiple.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/numeric.hpp"
#include "blocks/parameter_checks.hpp"
#include "blocks/true_range_series.hpp"
#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// The stop, from the bar where the ATR of `period` is ready; w = close - ATR * multiplier. It
/// starts in a trade with stop = w. In a trade a close below the stop leaves it (the stop stays),
/// else the stop ratchets up to max(stop, w). Out of a trade a close above stop + ATR * multiplier
/// re-enters with stop = w.
class YoyoExit {
  public:
    static Expected<YoyoExit> make(std::uint64_t period, double multiplier) {
        if (auto err = check_multiplier(multiplier)) return *err;
        if (auto err = check_window_length(period)) return *err;
        return YoyoExit(period, multiplier);
    }

    std::optional<double> update(const Bar& bar) {
        auto atr = atr_.update(bar);
        if (!atr) return std::nullopt;
        const double band = *atr * multiplier_;
        const double w = bar.close - band;
        if (!started_) {
            started_ = true;
            in_trade_ = true;
            stop_ = w;
        } else if (in_trade_) {
            if (bar.close < stop_)
                in_trade_ = false;
            else
                stop_ = max_num(stop_, w);
        } else if (bar.close > stop_ + band) {
            in_trade_ = true;
            stop_ = w;
        }
        return stop_;
    }

    std::uint64_t warmup_period() const { return atr_.length(); }

  private:
    YoyoExit(std::uint64_t period, double multiplier) : atr_(period), multiplier_(multiplier) {}
    AverageTrueRange atr_;
    double multiplier_;
    double stop_ = 0.0;
    bool in_trade_ = true;
    bool started_ = false;
};

}  // namespace tolvane
