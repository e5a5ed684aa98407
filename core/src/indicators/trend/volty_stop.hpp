// Volatility stop: stop and reverse an ATR band away from the extreme close of the current side.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/numeric.hpp"
#include "blocks/parameter_checks.hpp"
#include "blocks/true_range_series.hpp"
#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// The stop, from the bar where the ATR of `period` is ready; band = ATR * multiplier. It starts long
/// with the reference (extreme close) at the close. Long: a close below reference - band turns short
/// with the reference at the close (stop close + band), else the reference rises to the highest
/// close and the stop is reference - band. Short mirrors it.
class VoltyStop {
  public:
    static Expected<VoltyStop> make(std::uint64_t period, double multiplier) {
        if (auto err = check_multiplier(multiplier)) return *err;
        if (auto err = check_window_length(period)) return *err;
        return VoltyStop(period, multiplier);
    }

    std::optional<double> update(const Bar& bar) {
        auto atr = atr_.update(bar);
        if (!atr) return std::nullopt;
        const double band = *atr * multiplier_;
        const double close = bar.close;
        if (!started_) {
            started_ = true;
            long_ = true;
            reference_ = close;
            return close - band;
        }
        if (long_) {
            if (close < reference_ - band) {
                long_ = false;
                reference_ = close;
                return close + band;
            }
            reference_ = max_num(reference_, close);
            return reference_ - band;
        }
        if (close > reference_ + band) {
            long_ = true;
            reference_ = close;
            return close - band;
        }
        reference_ = min_num(reference_, close);
        return reference_ + band;
    }

    std::uint64_t warmup_period() const { return atr_.length(); }

  private:
    VoltyStop(std::uint64_t period, double multiplier) : atr_(period), multiplier_(multiplier) {}
    AverageTrueRange atr_;
    double multiplier_;
    double reference_ = 0.0;
    bool long_ = true;
    bool started_ = false;
};

}  // namespace tolvane
