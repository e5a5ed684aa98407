// Frying pan bottom: a rounded bottom whose lowest close lies well inside the window, with the close
// now back above where the window began.
#pragma once

#include <cstdint>
#include <optional>

#include "error.hpp"
#include "indicators/chart_patterns/rounded_turn.hpp"
#include "inputs.hpp"

namespace tolvane {

/// Over the last `period` closes: +1 when the lowest close (its first occurrence at position t, 0 the
/// oldest) has floor(period / 4) <= t < period - floor(period / 4) and the current close is above
/// both the window's first close and that bottom; else 0.
class FryPanBottom {
  public:
    static Expected<FryPanBottom> make(std::uint64_t period) {
        auto turn = RoundedTurn<false>::make(period, "frying pan bottom needs period >= 5");
        if (!turn) return turn.take_error();
        return FryPanBottom(std::move(*turn));
    }

    std::optional<double> update(const Bar& bar) { return turn_.update(bar.close); }

    std::uint64_t warmup_period() const { return turn_.warmup_period(); }

  private:
    explicit FryPanBottom(RoundedTurn<false> turn) : turn_(std::move(turn)) {}
    RoundedTurn<false> turn_;
};

}  // namespace tolvane
