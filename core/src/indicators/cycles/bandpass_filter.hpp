// Band-pass filter (Ehlers): a two-pole resonator centred on the period n.
#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>

#include "error.hpp"

namespace tolvane {

/// beta = cos(2 pi / n), gamma = 1 / cos(4 pi bandwidth / n), alpha = gamma - sqrt(gamma^2 - 1).
/// bp = (x - x2) ((1 - alpha) 0.5) + (1 + alpha) beta bp1 - alpha bp2 once two previous closes exist,
/// 0 before; a value at every close.
class BandpassFilter {
  public:
    static Expected<BandpassFilter> make(std::uint64_t n, double bandwidth) {
        if (auto err = check_window_length(n)) return *err;
        if (!(std::isfinite(bandwidth) && bandwidth > 0.0 && bandwidth < 1.0))
            return IndicatorError::invalid_parameter("bandpass bandwidth must be in (0, 1)");
        return BandpassFilter(static_cast<double>(n), bandwidth);
    }

    std::optional<double> update(double x) {
        if (!std::isfinite(x)) return std::nullopt;
        double bp = 0.0;
        if (count_ >= 2)
            bp = (x - x2_) * k0_ + k1_ * bp1_ - alpha_ * bp2_;
        else
            ++count_;
        x2_ = x1_;
        x1_ = x;
        bp2_ = bp1_;
        bp1_ = bp;
        return bp;
    }

    std::uint64_t warmup_period() const { return 1; }

    /// For owners that have already checked the length and the bandwidth.
    BandpassFilter(double n, double bandwidth) {
        const double beta = std::cos(2.0 * std::numbers::pi / n);
        const double gamma = 1.0 / std::cos(4.0 * std::numbers::pi * bandwidth / n);
        alpha_ = gamma - std::sqrt(gamma * gamma - 1.0);
        k0_ = (1.0 - alpha_) * 0.5;
        k1_ = (1.0 + alpha_) * beta;
    }

  private:
    double alpha_ = 0.0;
    double k0_ = 0.0;
    double k1_ = 0.0;
    double x1_ = 0.0;
    double x2_ = 0.0;
    double bp1_ = 0.0;
    double bp2_ = 0.0;
    int count_ = 0;
};

}  // namespace tolvane
