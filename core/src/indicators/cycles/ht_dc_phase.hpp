// Hilbert dominant-cycle phase: the phase, in degrees, of the smoothed price over one dominant cycle.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "error.hpp"
#include "indicators/cycles/dominant_cycle_phase.hpp"

namespace tolvane {

/// The dominant-cycle phase from the 50th accepted close on; never above 315. No value while the
/// phase is not finite.
class HtDcPhase {
  public:
    static Expected<HtDcPhase> make() { return HtDcPhase(); }

    std::optional<double> update(double x) {
        if (!std::isfinite(x)) return std::nullopt;
        phase_.next(x);
        if (phase_.cycle.closes < 50) return std::nullopt;
        const double phase = phase_.phase();
        // Sums of overflowing smooth values have no phase: no value until they leave the window.
        if (!std::isfinite(phase)) return std::nullopt;
        return phase;
    }

    std::uint64_t warmup_period() const { return 50; }

  private:
    DominantCyclePhase phase_;
};

}  // namespace tolvane
