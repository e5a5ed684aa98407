// Per-cent change of open interest over `period` readings.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/window.hpp"
#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// With o the oldest of the last period + 1 readings: (open_interest - o) * 100 / o when o is above
/// 0, else 0 (no open interest to grow from).
class OpenInterestMomentum {
  public:
    static Expected<OpenInterestMomentum> make(std::uint64_t period) {
        if (auto err = check_window_length(period)) return *err;
        return OpenInterestMomentum(period);
    }

    std::optional<double> update(const DerivativesTick& t) {
        const double oi = t.open_interest;
        readings_.push(oi);
        if (!readings_.full()) return std::nullopt;
        const double o = readings_.oldest();
        return o > 0.0 ? (oi - o) * 100.0 / o : 0.0;
    }

    std::uint64_t warmup_period() const { return readings_.capacity(); }

  private:
    explicit OpenInterestMomentum(std::uint64_t period) : readings_(Window<double>::reserved(period + 1)) {}
    Window<double> readings_;
};

}  // namespace tolvane
