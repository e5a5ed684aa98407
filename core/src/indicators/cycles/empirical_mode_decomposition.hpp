// Empirical mode decomposition (Ehlers): the band-pass of the close minus the midpoint of its smoothed
// recent extremes, smoothed.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/ehlers_stages.hpp"
#include "blocks/extremes.hpp"
#include "blocks/numeric.hpp"
#include "blocks/window.hpp"
#include "error.hpp"
#include "indicators/cycles/bandpass_filter.hpp"

namespace tolvane {

/// The band-pass of length n and bandwidth 0.125 enters a window of w = max(round(fraction n), 1)
/// values. Once full, its highest and lowest values each feed a super smoother of max(n, 2); the
/// band-pass minus the midpoint of the two smoothed extremes feeds a third, whose output is the value.
/// A non-finite extreme or difference gives no value.
class EmpiricalModeDecomposition {
  public:
    static Expected<EmpiricalModeDecomposition> make(std::uint64_t n, double fraction) {
        if (auto err = check_window_length(n)) return *err;
        if (!(std::isfinite(fraction) && fraction > 0.0 && fraction <= 1.0))
            return IndicatorError::invalid_period("fraction must be in (0, 1]");
        return EmpiricalModeDecomposition(n, fraction);
    }

    std::optional<double> update(double x) {
        if (!std::isfinite(x)) return std::nullopt;
        const double bp = *bandpass_.update(x);
        window_.push(bp);
        if (!window_.full()) return std::nullopt;
        const double hi = window_max(window_);
        const double lo = window_min(window_);
        if (!std::isfinite(hi) || !std::isfinite(lo)) return std::nullopt;
        const double mean = midpoint(peaks_.next(hi), valleys_.next(lo));
        const double d = bp - mean;
        if (!std::isfinite(d)) return std::nullopt;
        return output_.next(d);
    }

    std::uint64_t warmup_period() const { return w_; }

  private:
    EmpiricalModeDecomposition(std::uint64_t n, double fraction)
        : w_(std::max<std::uint64_t>(
              static_cast<std::uint64_t>(std::round(fraction * static_cast<double>(n))), 1)),
          bandpass_(static_cast<double>(n), 0.125),
          window_(Window<double>::reserved(w_)),
          peaks_(static_cast<double>(std::max<std::uint64_t>(n, 2))),
          valleys_(static_cast<double>(std::max<std::uint64_t>(n, 2))),
          output_(static_cast<double>(std::max<std::uint64_t>(n, 2))) {}
    std::uint64_t w_;
    BandpassFilter bandpass_;
    Window<double> window_;
    SuperSmootherStage peaks_;
    SuperSmootherStage valleys_;
    SuperSmootherStage output_;
};

}  // namespace tolvane
