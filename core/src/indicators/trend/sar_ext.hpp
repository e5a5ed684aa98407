// Extended parabolic stop and reverse: a chosen start, separate long and short accelerations and an
// offset applied on each reversal. The value carries the side in its sign.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/parameter_checks.hpp"
#include "error.hpp"
#include "indicators/trend/parabolic_stop.hpp"
#include "inputs.hpp"

namespace tolvane {

/// The SAR from the second bar on, positive while long and negative while short. The first bar
/// opens long at SAR = start when start > 0, short at SAR = -start when start < 0, and long at the
/// bar's low when start is 0. Each side accelerates by its own triple, and a reversal puts the SAR
/// |old EP| * offset beyond the old extreme point (see `ParabolicStop`).
class SarExt {
  public:
    static Expected<SarExt> make(double start, double offset, double init_long, double step_long,
                                 double max_long, double init_short, double step_short, double max_short) {
        if (!std::isfinite(start) || !std::isfinite(offset) || offset < 0.0)
            return IndicatorError::multiplier_not_positive();
        const Acceleration long_af{init_long, step_long, max_long};
        const Acceleration short_af{init_short, step_short, max_short};
        if (auto err = check(long_af)) return *err;
        if (auto err = check(short_af)) return *err;
        return SarExt(start, offset, long_af, short_af);
    }

    std::optional<double> update(const Bar& bar) {
        if (!started_) {
            started_ = true;
            if (start_ > 0.0)
                stop_.start(bar, true, start_);
            else if (start_ < 0.0)
                stop_.start(bar, false, -start_);
            else
                stop_.start(bar, true, bar.low);
            return std::nullopt;
        }
        stop_.next(bar);
        return stop_.long_side() ? stop_.sar() : -stop_.sar();
    }

    std::uint64_t warmup_period() const { return 2; }

  private:
    /// Each of init, step and max finite and above 0, then init <= max.
    static std::optional<IndicatorError> check(const Acceleration& af) {
        for (double a : {af.init, af.step, af.max})
            if (auto err = check_multiplier(a)) return err;
        if (!(af.init <= af.max)) return IndicatorError::invalid_period("acceleration init must be <= max");
        return std::nullopt;
    }

    SarExt(double start, double offset, Acceleration long_af, Acceleration short_af)
        : stop_(offset, long_af, short_af), start_(start) {}
    ParabolicStop stop_;
    double start_;
    bool started_ = false;
};

}  // namespace tolvane
