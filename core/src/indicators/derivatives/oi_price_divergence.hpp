// How far open interest has moved against (or ahead of) the price over `period` readings.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/window.hpp"
#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// Over the last period + 1 (open_interest, mark_price) readings, oldest (oi0, p0) and newest
/// (oi1, p1): (oi1 - oi0) / oi0 (0 when oi0 is 0) minus (p1 - p0) / p0 (unguarded, so a zero price
/// gives an infinite or NaN value).
class OIPriceDivergence {
  public:
    static Expected<OIPriceDivergence> make(std::uint64_t period) {
        if (auto err = check_window_length(period)) return *err;
        return OIPriceDivergence(period);
    }

    std::optional<double> update(const DerivativesTick& t) {
        const Reading now{t.open_interest, t.mark_price};
        readings_.push(now);
        if (!readings_.full()) return std::nullopt;
        const Reading then = readings_.oldest();
        const double oi_change = then.oi == 0.0 ? 0.0 : (now.oi - then.oi) / then.oi;
        const double price_change = (now.price - then.price) / then.price;
        return oi_change - price_change;
    }

    std::uint64_t warmup_period() const { return readings_.capacity(); }

  private:
    struct Reading {
        double oi;
        double price;
    };

    explicit OIPriceDivergence(std::uint64_t period) : readings_(Window<Reading>::reserved(period + 1)) {}
    Window<Reading> readings_;
};

}  // namespace tolvane
