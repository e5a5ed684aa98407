// Klinger volume oscillator: a fast EMA less a slow EMA of the volume force.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/ema_spread.hpp"
#include "blocks/parameter_checks.hpp"
#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// The bar sum s = (high + low) + close sets the trend (+1 rising, -1 falling, else kept; 0 before
/// the first change) and the cumulative measure cm = base + s, where base is the previous cm while
/// the trend holds (and is not 0) and the previous s otherwise. The volume force
/// trend * (volume * |2 (s / cm - 1)|) * 100 (0 when cm is 0) feeds an EMA of fast and one of slow;
/// the value is their difference. The first bar only stores s; a non-finite force gives no value and
/// stays out of the averages.
class Kvo {
  public:
    static Expected<Kvo> make(std::uint64_t fast, std::uint64_t slow) {
        if (auto err = check_fast_slow(fast, slow, "KVO needs fast < slow")) return *err;
        return Kvo(fast, slow);
    }

    std::optional<double> update(const Bar& bar) {
        const double s = (bar.high + bar.low) + bar.close;
        const bool started = started_;
        const double prev_s = prev_sum_;
        started_ = true;
        prev_sum_ = s;
        if (!started) return std::nullopt;
        const double prev_trend = trend_;
        if (s > prev_s) {
            trend_ = 1.0;
        } else if (s < prev_s) {
            trend_ = -1.0;
        }
        const double base = (trend_ == prev_trend && prev_trend != 0.0) ? cm_ : prev_s;
        cm_ = base + s;
        const double force =
            cm_ != 0.0 ? trend_ * (bar.volume * std::fabs(2.0 * (s / cm_ - 1.0))) * 100.0 : 0.0;
        if (!std::isfinite(force)) return std::nullopt;
        if (!averages_.update(force)) return std::nullopt;
        return averages_.difference();
    }

    std::uint64_t warmup_period() const { return averages_.slow_length() + 1; }

  private:
    Kvo(std::uint64_t fast, std::uint64_t slow) : averages_(fast, slow) {}

    EmaSpread averages_;
    double prev_sum_ = 0.0;
    double trend_ = 0.0;
    double cm_ = 0.0;
    bool started_ = false;
};

}  // namespace tolvane
