// A hedge ratio and intercept of the close on the reference, tracked by a two-state Kalman filter.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <optional>

#include "error.hpp"

namespace tolvane {

/// The state (beta, alpha) of the observation x = alpha + beta y, a random walk with process noise
/// Q = delta / (1 - delta) on each diagonal entry of its covariance P and observation noise R.
/// Outputs `hedge_ratio` (beta) and `intercept` (alpha) after the step and `spread`, the innovation
/// x - (alpha + y beta) before it. P starts at zero and Q is first added on the second step, so the
/// first step reports beta = alpha = 0 and spread = x.
class KalmanHedgeRatio {
  public:
    static constexpr std::array<const char*, 3> outputs{"hedge_ratio", "intercept", "spread"};

    static Expected<KalmanHedgeRatio> make(double delta, double observation_var) {
        if (!(std::isfinite(delta) && delta > 0.0 && delta < 1.0))
            return IndicatorError::invalid_parameter("kalman hedge ratio needs delta in (0, 1)");
        if (!(std::isfinite(observation_var) && observation_var > 0.0))
            return IndicatorError::invalid_parameter("kalman hedge ratio needs observation_var > 0");
        return KalmanHedgeRatio(delta / (1.0 - delta), observation_var);
    }

    std::optional<std::array<double, 3>> update(double x, double y) {
        double p00 = p00_, p01 = p01_, p10 = p10_, p11 = p11_;
        if (count_ > 0) {
            p00 += q_;
            p11 += q_;
        }
        const double e = x - (alpha_ + y * beta_);
        const double h0 = y * p00 + p10;
        const double h1 = y * p01 + p11;
        const double s = (h1 + y * h0) + r_;
        const double k0 = (y * p00 + p01) / s;
        const double k1 = (p11 + y * p10) / s;
        const double beta = beta_ + k0 * e;
        const double alpha = alpha_ + k1 * e;
        p00 -= k0 * h0;
        p01 -= k0 * h1;
        p10 -= k1 * h0;
        p11 -= k1 * h1;
        // A pair so large that the step overflows would leave an infinity or NaN in the state for
        // good; it is refused like any other rejected input, with the state as it was.
        for (double v : {beta, alpha, e, p00, p01, p10, p11})
            if (!std::isfinite(v)) return std::nullopt;
        beta_ = beta;
        alpha_ = alpha;
        p00_ = p00;
        p01_ = p01;
        p10_ = p10;
        p11_ = p11;
        ++count_;
        return std::array<double, 3>{beta_, alpha_, e};
    }

    std::uint64_t warmup_period() const { return 1; }

  private:
    KalmanHedgeRatio(double q, double r) : q_(q), r_(r) {}

    double q_;
    double r_;
    double beta_ = 0.0;
    double alpha_ = 0.0;
    double p00_ = 0.0, p01_ = 0.0, p10_ = 0.0, p11_ = 0.0;
    std::uint64_t count_ = 0;
};

}  // namespace tolvane
