// ATR ratchet: a stop that advances by a fraction of the ATR on every bar until the close crosses it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "blocks/parameter_checks.hpp"
#include "blocks/true_range_series.hpp"
#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// `value` (the stop) and `direction`, from the bar where the ATR of `period` is ready. The first
/// ready bar is long with stop = close - ATR * multiplier. Each later bar first moves the stop by
/// ratchet * ATR towards the close (up while long, down while short); a close beyond it reverses,
/// with the stop ATR * multiplier on the other side of the close.
class AtrRatchet {
  public:
    static constexpr std::array<const char*, 2> outputs{"value", "direction"};

    static Expected<AtrRatchet> make(std::uint64_t period, double multiplier, double ratchet) {
        if (auto err = check_multiplier(multiplier)) return *err;
        if (auto err = check_multiplier(ratchet)) return *err;
        if (auto err = check_window_length(period)) return *err;
        return AtrRatchet(period, multiplier, ratchet);
    }

    std::optional<std::array<double, 2>> update(const Bar& bar) {
        auto atr = atr_.update(bar);
        if (!atr) return std::nullopt;
        const double a = *atr;
        const double close = bar.close;
        if (!started_) {
            started_ = true;
            direction_ = 1.0;
            stop_ = close - a * multiplier_;
        } else if (direction_ > 0.0) {
            stop_ += ratchet_ * a;
            if (close < stop_) {
                direction_ = -1.0;
                stop_ = close + a * multiplier_;
            }
        } else {
            stop_ -= ratchet_ * a;
            if (close > stop_) {
                direction_ = 1.0;
                stop_ = close - a * multiplier_;
            }
        }
        return std::array<double, 2>{stop_, direction_};
    }

    std::uint64_t warmup_period() const { return atr_.length(); }

  private:
    AtrRatchet(std::uint64_t period, double multiplier, double ratchet)
        : atr_(period), multiplier_(multiplier), ratchet_(ratchet) {}
    AverageTrueRange atr_;
    double multiplier_;
    double ratchet_;
    double stop_ = 0.0;
    double direction_ = 1.0;
    bool started_ = false;
};

}  // namespace tolvane
