// Chandelier exit: stops hung an ATR multiple from the extremes of the last `period` bars.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "blocks/extremes.hpp"
#include "blocks/parameter_checks.hpp"
#include "blocks/true_range_series.hpp"
#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// `long_stop` = highest high - ATR * multiplier and `short_stop` = lowest low + ATR * multiplier
/// over the last `period` bars, from the bar where the ATR of `period` is ready.
class ChandelierExit {
  public:
    static constexpr std::array<const char*, 2> outputs{"long_stop", "short_stop"};

    static Expected<ChandelierExit> make(std::uint64_t period, double multiplier) {
        if (auto err = check_multiplier(multiplier)) return *err;
        if (auto err = check_window_length(period)) return *err;
        return ChandelierExit(period, multiplier);
    }

    std::optional<std::array<double, 2>> update(const Bar& bar) {
        highs_.push(bar.high);
        lows_.push(bar.low);
        auto atr = atr_.update(bar);
        if (!atr) return std::nullopt;
        const double w = *atr * multiplier_;
        return std::array<double, 2>{highs_.value() - w, lows_.value() + w};
    }

    std::uint64_t warmup_period() const { return atr_.length(); }

  private:
    ChandelierExit(std::uint64_t period, double multiplier)
        : highs_(period), lows_(period), atr_(period), multiplier_(multiplier) {}
    MonotonicMax highs_;
    MonotonicMin lows_;
    AverageTrueRange atr_;
    double multiplier_;
};

}  // namespace tolvane
