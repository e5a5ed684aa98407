// Parabolic stop and reverse.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/numeric.hpp"
#include "blocks/parameter_checks.hpp"
#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// The parabolic SAR from the second bar on. The first bar opens a long side with SAR = low,
/// extreme point = high and acceleration af_start. Each later bar moves the SAR towards the extreme
/// point, candidate = (EP - SAR) AF + SAR, and holds it behind the previous and the current bar's
/// low (long) or high (short); a bar reaching the held candidate reverses the side with the old
/// extreme point as the new SAR and the acceleration back at af_start. Otherwise a new extreme
/// point raises the acceleration by af_step, up to af_max.
class Psar {
  public:
    static Expected<Psar> make(double af_start, double af_step, double af_max) {
        for (double af : {af_start, af_step, af_max})
            if (auto err = check_multiplier(af)) return *err;
        if (!(af_start <= af_max)) return IndicatorError::invalid_period("af_start must be <= af_max");
        return Psar(af_start, af_step, af_max);
    }

    std::optional<double> update(const Bar& bar) {
        if (!started_) {
            started_ = true;
            sar_ = bar.low;
            ep_ = bar.high;
            af_ = af_start_;
            previous_high_ = bar.high;
            previous_low_ = bar.low;
            return std::nullopt;
        }
        double candidate = (ep_ - sar_) * af_ + sar_;
        if (long_) {
            candidate = min_num(min_num(candidate, previous_low_), bar.low);
            if (bar.low <= candidate) {
                long_ = false;
                sar_ = ep_;
                ep_ = bar.low;
                af_ = af_start_;
            } else {
                sar_ = candidate;
                if (bar.high > ep_) {
                    ep_ = bar.high;
                    af_ = min_num(af_ + af_step_, af_max_);
                }
            }
        } else {
            candidate = max_num(max_num(candidate, previous_high_), bar.high);
            if (bar.high >= candidate) {
                long_ = true;
                sar_ = ep_;
                ep_ = bar.high;
                af_ = af_start_;
            } else {
                sar_ = candidate;
                if (bar.low < ep_) {
                    ep_ = bar.low;
                    af_ = min_num(af_ + af_step_, af_max_);
                }
            }
        }
        previous_high_ = bar.high;
        previous_low_ = bar.low;
        return sar_;
    }

    std::uint64_t warmup_period() const { return 2; }

  private:
    Psar(double af_start, double af_step, double af_max)
        : af_start_(af_start), af_step_(af_step), af_max_(af_max) {}
    double af_start_;
    double af_step_;
    double af_max_;
    double sar_ = 0.0;
    double ep_ = 0.0;
    double af_ = 0.0;
    double previous_high_ = 0.0;
    double previous_low_ = 0.0;
    bool long_ = true;
    bool started_ = false;
};

}  // namespace tolvane
