// The MESA adaptive moving average (Ehlers) and its following average, shared by Mama and Fama.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "blocks/hilbert_cycle.hpp"
#include "error.hpp"

namespace tolvane {

/// The Hilbert pipeline to the period; while the price window holds 4 to 6 closes, mama = fama =
/// smooth. From the 19th close: phase = atan(Q1 / I1) in degrees while |I1| > epsilon, else the
/// previous phase; delta = max(1, previous phase - phase); alpha = max(slow_limit, fast_limit / delta);
/// mama = alpha x + (1 - alpha) mama; fama = 0.5 alpha mama + (1 - 0.5 alpha) fama. Both are reported
/// from the 33rd accepted close.
class MamaCore {
  public:
    static std::optional<IndicatorError> check(double fast_limit, double slow_limit) {
        if (std::isfinite(fast_limit) && std::isfinite(slow_limit) && 0.0 < slow_limit &&
            slow_limit <= fast_limit && fast_limit <= 1.0)
            return std::nullopt;
        return IndicatorError::invalid_period(
            "fast_limit, slow_limit must satisfy 0 < slow_limit <= fast_limit <= 1");
    }

    MamaCore(double fast_limit, double slow_limit) : fast_(fast_limit), slow_(slow_limit) {}

    /// Advances on an accepted close; true once both averages are reported.
    bool next(double x) {
        cycle_.next(x);
        if (cycle_.closes >= 4 && cycle_.closes <= 6) {
            mama = cycle_.smooth;
            fama = cycle_.smooth;
        }
        if (cycle_.has_period) {
            double phase = phase_;
            if (std::fabs(cycle_.i1) > kHilbertEpsilon)
                phase = std::atan(cycle_.q1 / cycle_.i1) * 57.29577951308232;
            const double delta = std::max(1.0, phase_ - phase);
            phase_ = phase;
            const double alpha = std::max(slow_, fast_ / delta);
            mama = alpha * x + (1.0 - alpha) * mama;
            fama = 0.5 * alpha * mama + (1.0 - 0.5 * alpha) * fama;
        }
        return cycle_.closes >= 33;
    }

    double mama = 0.0;
    double fama = 0.0;

  private:
    double fast_;
    double slow_;
    HilbertCycle cycle_;
    double phase_ = 0.0;
};

}  // namespace tolvane
