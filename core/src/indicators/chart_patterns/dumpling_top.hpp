// Dumpling top: a rounded top whose highest close lies well inside the window, with the close now
// back below where the window began.
#pragma once

#include <cstdint>
#include <optional>

#include "error.hpp"
#include "indicators/chart_patterns/rounded_turn.hpp"
#include "inputs.hpp"

namespace tolvane {

/// Over the last `period` closes: -1 when the highest close (its first occurrence at position t, 0
/// the oldest) has floor(period / 4) <= t < period - floor(period / 4) and the current close is below
/// both the window's first close and that top; else 0.
class DumplingTop {
  public:
    static Expected<DumplingTop> make(std::uint64_t period) {
        auto turn = RoundedTurn<true>::make(period, "dumpling top needs period >= 5");
        if (!turn) return turn.take_error();
        return DumplingTop(std::move(*turn));
    }

    std::optional<double> update(const Bar& bar) { return turn_.update(bar.close); }

    std::uint64_t warmup_period() const { return turn_.warmup_period(); }

  private:
    explicit DumplingTop(RoundedTurn<true> turn) : turn_(std::move(turn)) {}
    RoundedTurn<true> turn_;
};

}  // namespace tolvane
