// Hilbert dominant-cycle phase: the phase, in degrees, of the smoothed price over one dominant cycle.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <optional>

#include "blocks/hilbert_cycle.hpp"
#include "blocks/window.hpp"
#include "error.hpp"

namespace tolvane {

/// A window of the last 50 smooth values, one entering at every close from the 7th. From the 50th
/// close: n = floor(SP + 0.5), limited to the values held and 1 when 0; R and C are the sine and cosine
/// sums of the newest n smooth values over one cycle of n; phase = atan(R / C) in degrees + 90 while
/// |C| > 0.001 (else 0 for R < 0 and 180 otherwise), then + 360 / SP, + 180 when C < 0, and - 360 when
/// above 315.
class HtDcPhase {
  public:
    static Expected<HtDcPhase> make() { return HtDcPhase(); }

    std::optional<double> update(double x) {
        if (!std::isfinite(x)) return std::nullopt;
        cycle_.next(x);
        if (cycle_.closes >= 7) smooths_.push(cycle_.smooth);
        if (cycle_.closes < 50) return std::nullopt;
        const double sp = cycle_.smooth_period;
        std::size_t n = static_cast<std::size_t>(std::floor(sp + 0.5));
        n = std::min(n, smooths_.size());
        if (n == 0) n = 1;
        double r = 0.0;
        double c = 0.0;
        const std::size_t newest = smooths_.size() - 1;
        for (std::size_t i = 0; i < n; ++i) {
            const double angle = 2.0 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n);
            const double s = smooths_[newest - i];
            r += s * std::sin(angle);
            c += s * std::cos(angle);
        }
        double phase;
        if (std::fabs(c) > 0.001)
            phase = std::atan(r / c) * 57.29577951308232 + 90.0;
        else
            phase = r < 0.0 ? 0.0 : 180.0;
        phase += 360.0 / sp;
        if (c < 0.0) phase += 180.0;
        if (phase > 315.0) phase -= 360.0;
        return phase;
    }

    std::uint64_t warmup_period() const { return 50; }

  private:
    HtDcPhase() : smooths_(Window<double>::reserved(50)) {}
    HilbertCycle cycle_;
    Window<double> smooths_;
};

}  // namespace tolvane
