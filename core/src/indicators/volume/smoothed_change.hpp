// An EMA over a term of each bar and the previous close: the machinery of the force and demand
// indices.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "error.hpp"
#include "indicators/moving_averages/ema.hpp"
#include "inputs.hpp"

namespace tolvane {

/// The first bar stores its close. Afterwards `Term{}(bar, previous close)` feeds an EMA of n, whose
/// value is published once seeded; a non-finite term gives no value and leaves the EMA alone (the
/// close is still stored).
template <typename Term>
class SmoothedChange {
  public:
    static Expected<SmoothedChange> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return SmoothedChange(n);
    }

    explicit SmoothedChange(std::uint64_t n) : ema_(n) {}

    std::optional<double> update(const Bar& bar) {
        const bool started = started_;
        const double prev = prev_close_;
        started_ = true;
        prev_close_ = bar.close;
        if (!started) return std::nullopt;
        const double x = Term{}(bar, prev);
        if (!std::isfinite(x)) return std::nullopt;
        return ema_.update(x);
    }

    std::uint64_t warmup_period() const { return ema_.warmup_period() + 1; }

  private:
    Ema ema_;
    double prev_close_ = 0.0;
    bool started_ = false;
};

}  // namespace tolvane
