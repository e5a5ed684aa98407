// Trade volume index: a running total of the volume signed by the last move beyond a dead band.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// The first bar only stores its close. Afterwards d = close - previous close sets the direction to
/// +1 when d > min_tick, -1 when d < -min_tick, and keeps it otherwise (0 before the first move);
/// total += volume * direction, published.
class TradeVolumeIndex {
  public:
    static Expected<TradeVolumeIndex> make(double min_tick) {
        if (!(std::isfinite(min_tick) && min_tick >= 0.0)) {
            return IndicatorError::invalid_parameter(
                "trade volume index min_tick must be finite and non-negative");
        }
        return TradeVolumeIndex(min_tick);
    }

    std::optional<double> update(const Bar& bar) {
        const bool started = started_;
        const double prev = prev_close_;
        started_ = true;
        prev_close_ = bar.close;
        if (!started) return std::nullopt;
        const double d = bar.close - prev;
        if (d > min_tick_) {
            direction_ = 1.0;
        } else if (d < -min_tick_) {
            direction_ = -1.0;
        }
        total_ = total_ + bar.volume * direction_;
        return total_;
    }

    std::uint64_t warmup_period() const { return 2; }

  private:
    explicit TradeVolumeIndex(double min_tick) : min_tick_(min_tick) {}

    double min_tick_;
    double direction_ = 0.0;
    double total_ = 0.0;
    double prev_close_ = 0.0;
    bool started_ = false;
};

}  // namespace tolvane
