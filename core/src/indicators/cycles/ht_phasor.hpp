// Hilbert phasor: the in-phase and quadrature components of the detrended close.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/hilbert_cycle.hpp"
#include "error.hpp"

namespace tolvane {

/// From the 19th accepted close: `inphase` = I1 and `quadrature` = Q1. The period estimate runs only to
/// set the band factor.
class HtPhasor {
  public:
    static constexpr std::array<const char*, 2> outputs = {"inphase", "quadrature"};

    static Expected<HtPhasor> make() { return HtPhasor(); }

    std::optional<std::array<double, 2>> update(double x) {
        if (!std::isfinite(x)) return std::nullopt;
        cycle_.next(x);
        if (cycle_.closes < 19) return std::nullopt;
        return std::array<double, 2>{cycle_.i1, cycle_.q1};
    }

    std::uint64_t warmup_period() const { return 19; }

  private:
    HilbertCycle cycle_;
};

}  // namespace tolvane
