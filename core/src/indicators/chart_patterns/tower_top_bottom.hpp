// Tower top or bottom: a long candle, a small one, and a long candle of the other colour.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/window.hpp"
#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// On the last three bars: bar 1 long (range R1 > 0, |body| / R1 >= 0.5), bar 2 small (R2 <= 0 or
/// |body| / R2 <= 0.3), bar 3 long; -1 when bar 1 is white (close above open) and bar 3 is not, +1
/// when bar 1 is not white and bar 3 is; else 0. Values from the third bar.
class TowerTopBottom {
  public:
    static Expected<TowerTopBottom> make() { return TowerTopBottom(); }

    std::optional<double> update(const Bar& bar) {
        bars_.push(bar);
        if (!bars_.full()) return std::nullopt;
        const Bar& first = bars_[0];
        const Bar& last = bars_[2];
        if (!long_body(first) || !small_body(bars_[1]) || !long_body(last)) return 0.0;
        const bool first_white = first.close > first.open;
        const bool last_white = last.close > last.open;
        if (first_white && !last_white) return -1.0;
        if (!first_white && last_white) return 1.0;
        return 0.0;
    }

    std::uint64_t warmup_period() const { return 3; }

  private:
    TowerTopBottom() : bars_(Window<Bar>::reserved(3)) {}

    static bool long_body(const Bar& b) {
        const double range = b.high - b.low;
        return range > 0.0 && std::fabs(b.close - b.open) / range >= 0.5;
    }
    static bool small_body(const Bar& b) {
        const double range = b.high - b.low;
        return !(range > 0.0) || std::fabs(b.close - b.open) / range <= 0.3;
    }

    Window<Bar> bars_;
};

}  // namespace tolvane
