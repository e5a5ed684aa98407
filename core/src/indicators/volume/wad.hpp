// Williams accumulation/distribution: the running total of each close against the true range.
#pragma once

#include <cstdint>
#include <optional>

#include "error.hpp"
#include "indicators/volume/money_flow.hpp"
#include "inputs.hpp"

namespace tolvane {

/// The first bar only stores its close; from the second on, the bar's Williams accumulation is
/// added to the total, which is published.
class Wad {
  public:
    static Expected<Wad> make() { return Wad{}; }

    std::optional<double> update(const Bar& bar) {
        const bool started = started_;
        const double prev = prev_close_;
        started_ = true;
        prev_close_ = bar.close;
        if (!started) return std::nullopt;
        total_ = total_ + williams_accumulation(bar, prev);
        return total_;
    }

    std::uint64_t warmup_period() const { return 2; }

  private:
    double total_ = 0.0;
    double prev_close_ = 0.0;
    bool started_ = false;
};

}  // namespace tolvane
