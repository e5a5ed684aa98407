// Sine wave (Ehlers): the sine of the phasor phase of the close, with the band factor taken from an
// inner Hilbert dominant cycle.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/hilbert_cycle.hpp"
#include "error.hpp"
#include "indicators/cycles/hilbert_dominant_cycle.hpp"

namespace tolvane {

/// The inner dominant cycle is fed first; a second price window and detrender of its own run with
/// k = band_factor(D), D the last dominant cycle yielded (k = 1.665, the factor of a period of 15,
/// until one is). From its own 7th detrender value: phase = atan(Q1 / I1) in radians while
/// |I1| > epsilon, else the previous phase. Reported as sin(phase) from the 50th accepted close.
class SineWave {
  public:
    static Expected<SineWave> make() { return SineWave(); }

    std::optional<double> update(double x) {
        if (!std::isfinite(x)) return std::nullopt;
        ++closes_;
        if (const auto d = cycle_.update(x)) k_ = band_factor(*d);
        // An overflowing I1 and Q1 (inf / inf) have no phase: the previous one stands, as for a
        // vanishing I1.
        if (phasor_.next(x, k_) && std::fabs(phasor_.i1) > kHilbertEpsilon) {
            const double phase = std::atan(phasor_.q1 / phasor_.i1);
            if (!std::isnan(phase)) phase_ = phase;
        }
        if (closes_ < 50) return std::nullopt;
        return std::sin(phase_);
    }

    std::uint64_t warmup_period() const { return 50; }

  private:
    HilbertDominantCycle cycle_;
    HilbertPhasorStage phasor_;
    double k_ = 1.665;
    double phase_ = 0.0;
    std::uint64_t closes_ = 0;
};

}  // namespace tolvane
