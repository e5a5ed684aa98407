// Hilbert dominant cycle: the smoothed homodyne period of the close.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/hilbert_cycle.hpp"
#include "error.hpp"

namespace tolvane {

/// The smoothed period SP from the 50th accepted close on.
class HilbertDominantCycle {
  public:
    static Expected<HilbertDominantCycle> make() { return HilbertDominantCycle(); }

    std::optional<double> update(double x) {
        if (!std::isfinite(x)) return std::nullopt;
        cycle_.next(x);
        if (cycle_.closes < 50) return std::nullopt;
        return cycle_.smooth_period;
    }

    std::uint64_t warmup_period() const { return 50; }

  private:
    HilbertCycle cycle_;
};

}  // namespace tolvane
