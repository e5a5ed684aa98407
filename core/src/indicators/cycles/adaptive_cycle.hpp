// Adaptive cycle: half the Hilbert dominant cycle, as a whole length for adaptive indicators.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "error.hpp"
#include "indicators/cycles/hilbert_dominant_cycle.hpp"

namespace tolvane {

/// Whenever the dominant cycle yields SP: 0.5 SP rounded to the nearest integer (halves away from
/// zero), limited to [3, 25].
class AdaptiveCycle {
  public:
    static Expected<AdaptiveCycle> make() { return AdaptiveCycle(); }

    std::optional<double> update(double x) {
        const auto sp = cycle_.update(x);
        if (!sp) return std::nullopt;
        return std::clamp(std::round(0.5 * *sp), 3.0, 25.0);
    }

    std::uint64_t warmup_period() const { return 50; }

  private:
    HilbertDominantCycle cycle_;
};

}  // namespace tolvane
