// Ehlers stochastic: the stochastic of the roofed close (high-pass 48, super smoother 10) over n
// values, smoothed by a midpoint with the previous one.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "blocks/ehlers_stages.hpp"
#include "blocks/numeric.hpp"
#include "blocks/window.hpp"
#include "error.hpp"

namespace tolvane {

/// Each finite filt enters a window of n. Once full: raw = 2 (filt - lo) / (hi - lo) - 1 while hi > lo,
/// else 0; value = midpoint(raw, previous raw), or raw for the first; raw is then kept.
class EhlersStochastic {
  public:
    static Expected<EhlersStochastic> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return EhlersStochastic(n);
    }

    std::optional<double> update(double x) {
        if (!std::isfinite(x)) return std::nullopt;
        const double filt = smoother_.next(hp_.next(x));
        if (!std::isfinite(filt)) return std::nullopt;
        window_.push(filt);
        if (!window_.full()) return std::nullopt;
        double hi = window_[0];
        double lo = window_[0];
        for (std::size_t i = 1; i < window_.size(); ++i) {
            hi = std::max(hi, window_[i]);
            lo = std::min(lo, window_[i]);
        }
        const double raw = hi > lo ? mul_add(2.0, (filt - lo) / (hi - lo), -1.0) : 0.0;
        const double value = has_raw_ ? midpoint(raw, raw1_) : raw;
        raw1_ = raw;
        has_raw_ = true;
        return value;
    }

    std::uint64_t warmup_period() const { return n_; }

  private:
    explicit EhlersStochastic(std::uint64_t n)
        : n_(n),
          hp_(OnePoleHighpass::with_alpha(kHighpassAlpha48)),
          smoother_(kSuperSmoother10),
          window_(Window<double>::reserved(n)) {}
    std::uint64_t n_;
    OnePoleHighpass hp_;
    SuperSmootherStage smoother_;
    Window<double> window_;
    double raw1_ = 0.0;
    bool has_raw_ = false;
};

}  // namespace tolvane
