// Fisher transform of the close's smoothed position in its recent range.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/extremes.hpp"
#include "blocks/numeric.hpp"
#include "blocks/window.hpp"
#include "error.hpp"

namespace tolvane {

/// 0.5 ln((1 + x) / (1 - x)) with x clamped to [-0.999, 0.999], so that the transform stays finite.
inline double fisher_of(double x) {
    const double c = std::clamp(x, -0.999, 0.999);
    return 0.5 * std::log((1.0 + c) / (1.0 - c));
}

/// The close's place in the range of the last n closes, scaled to [-1, 1] (0 for a flat window),
/// smoothed as v = raw * 0.33 + 0.67 * v_previous (one fused multiply-add, v kept unclamped), and
/// passed through the Fisher transform.
class FisherTransform {
  public:
    static Expected<FisherTransform> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return FisherTransform(n);
    }

    std::optional<double> update(double x) {
        closes_.push(x);
        if (!closes_.full()) return std::nullopt;
        const double hi = window_max(closes_);
        const double lo = window_min(closes_);
        const double range = hi - lo;
        const double raw = range > 0.0 ? mul_add((x - lo) / range, 2.0, -1.0) : 0.0;
        v_ = mul_add(raw, 0.33, 0.67 * v_);
        return fisher_of(v_);
    }

    std::uint64_t warmup_period() const { return closes_.capacity(); }

  private:
    explicit FisherTransform(std::uint64_t n) : closes_(Window<double>::reserved(n)) {}
    Window<double> closes_;
    double v_ = 0.0;
};

}  // namespace tolvane
