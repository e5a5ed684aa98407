// Parabolic stop and reverse.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/parameter_checks.hpp"
#include "error.hpp"
#include "indicators/trend/parabolic_stop.hpp"
#include "inputs.hpp"

namespace tolvane {

/// The parabolic SAR from the second bar on. The first bar opens long with SAR = low, EP = high and
/// AF = af_start; both sides accelerate by af_step up to af_max, and a reversal puts the SAR on the
/// old extreme point (see `ParabolicStop`).
class Psar {
  public:
    static Expected<Psar> make(double af_start, double af_step, double af_max) {
        for (double af : {af_start, af_step, af_max})
            if (auto err = check_multiplier(af)) return *err;
        if (!(af_start <= af_max)) return IndicatorError::invalid_period("af_start must be <= af_max");
        return Psar(Acceleration{af_start, af_step, af_max});
    }

    std::optional<double> update(const Bar& bar) {
        if (!started_) {
            started_ = true;
            stop_.start(bar, true, bar.low);
            return std::nullopt;
        }
        stop_.next(bar);
        return stop_.sar();
    }

    std::uint64_t warmup_period() const { return 2; }

  private:
    explicit Psar(Acceleration af) : stop_(0.0, af, af) {}
    ParabolicStop stop_;
    bool started_ = false;
};

}  // namespace tolvane
