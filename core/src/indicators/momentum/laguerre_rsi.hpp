// Laguerre RSI (Ehlers): an RSI of the differences between the stages of a Laguerre filter.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/laguerre.hpp"
#include "error.hpp"

namespace tolvane {

/// The four Laguerre stages start at the first close (value 50). On each later close, with the new
/// stages: cu sums the positive differences L0 - L1, L1 - L2, L2 - L3 and cd the magnitudes of the
/// negative ones; value = cu * 100 / (cu + cd) clamped to [0, 100], or 50 when cu + cd is not above 0.
class LaguerreRsi {
  public:
    static Expected<LaguerreRsi> make(double gamma) {
        if (!(std::isfinite(gamma) && gamma >= 0.0 && gamma <= 1.0))
            return IndicatorError::invalid_period("LaguerreRSI gamma must be a finite value in [0, 1]");
        return LaguerreRsi(gamma);
    }

    std::optional<double> update(double x) {
        if (!started_) {
            stages_.start_at(x);
            started_ = true;
            return 50.0;
        }
        stages_.advance(x, gamma_);
        double cu = 0.0;
        double cd = 0.0;
        for (const double d : {stages_.l0 - stages_.l1, stages_.l1 - stages_.l2, stages_.l2 - stages_.l3}) {
            if (d > 0.0) cu += d;
            if (d < 0.0) cd += -d;
        }
        const double total = cu + cd;
        if (!(total > 0.0)) return 50.0;
        return std::clamp(cu * 100.0 / total, 0.0, 100.0);
    }

    std::uint64_t warmup_period() const { return 1; }

  private:
    explicit LaguerreRsi(double gamma) : gamma_(gamma) {}
    double gamma_;
    LaguerreStages stages_;
    bool started_ = false;
};

}  // namespace tolvane
