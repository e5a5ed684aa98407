// Amihud illiquidity: the mean absolute log return per unit of traded value over the last `period`
// prints.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <span>

#include "blocks/running_sum.hpp"
#include "error.hpp"
#include "indicators/microstructure/trade_flow.hpp"
#include "inputs.hpp"

namespace tolvane {

/// A print of size exactly 0 is skipped (its price is not stored either). The first other print only
/// stores its price; each later one adds |ln(price / previous price)| / (price * size) to a window of
/// `period` (running sum, recomputed exactly every `period` additions), and the value is the window
/// mean once full. A step of zero-size prints alone reports the previous result again.
///
/// A step holding a print whose price or size is not finite, or whose price is 0 or below (the log
/// return has no value there), is refused whole: nothing, and the state untouched. The rule covers
/// zero-size prints too, so that whether a step is taken never depends on which prints it skips.
class AmihudIlliquidity {
  public:
    static Expected<AmihudIlliquidity> make(std::uint64_t period) {
        if (auto err = check_window_length(period)) return *err;
        return AmihudIlliquidity(period);
    }

    std::optional<double> update(std::span<const Trade> trades) {
        if (!usable(trades)) return std::nullopt;
        for (const Trade& t : trades) {
            if (t.size == 0.0) continue;
            if (has_previous_) ratios_.push(std::fabs(std::log(t.price / previous_)) / (t.price * t.size));
            previous_ = t.price;
            has_previous_ = true;
        }
        if (!ratios_.full()) return std::nullopt;
        return ratios_.mean();
    }

    std::uint64_t warmup_period() const { return ratios_.window().capacity() + 1; }

  private:
    static bool usable(std::span<const Trade> trades) {
        for (const Trade& t : trades)
            if (!(std::isfinite(t.price) && t.price > 0.0 && std::isfinite(t.size))) return false;
        return true;
    }

    explicit AmihudIlliquidity(std::uint64_t period) : ratios_(period, period, true) {}
    WindowSum ratios_;
    double previous_ = 0.0;
    bool has_previous_ = false;
};

}  // namespace tolvane
