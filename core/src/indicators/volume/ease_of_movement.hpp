// Ease of movement: the average over n bars of the midpoint's move times the range per unit of
// volume, scaled by 1e8.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/numeric.hpp"
#include "blocks/running_sum.hpp"
#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// The first bar stores its midpoint. Afterwards emv = (mid - previous mid) * (high - low) * scale
/// / volume, or 0 when the volume is exactly 0; emv enters a running sum of the last n values
/// rebuilt exactly every n updates, and sum / n is published once n values are held.
class EaseOfMovement {
  public:
    static Expected<EaseOfMovement> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return EaseOfMovement(n);
    }

    explicit EaseOfMovement(std::uint64_t n) : sum_(WindowSum::plain(n)), n_(n) {}

    std::optional<double> update(const Bar& bar) {
        const double mid = midpoint(bar.high, bar.low);
        const bool started = started_;
        const double prev = prev_mid_;
        started_ = true;
        prev_mid_ = mid;
        if (!started) return std::nullopt;
        const double emv =
            bar.volume == 0.0 ? 0.0 : (mid - prev) * (bar.high - bar.low) * scale_ / bar.volume;
        sum_.push(emv);
        if (!sum_.full()) return std::nullopt;
        return sum_.mean();
    }

    std::uint64_t warmup_period() const { return n_ + 1; }

  private:
    WindowSum sum_;
    std::uint64_t n_;
    double scale_ = 100000000.0;
    double prev_mid_ = 0.0;
    bool started_ = false;
};

}  // namespace tolvane
