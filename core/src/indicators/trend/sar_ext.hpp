// Extended parabolic stop and reverse: a chosen start, separate long and short accelerations and an
// offset applied on each reversal. The value carries the side in its sign.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/numeric.hpp"
#include "blocks/parameter_checks.hpp"
#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// The SAR from the second bar on, positive while long and negative while short. The first bar
/// opens long at SAR = start when start > 0, short at SAR = -start when start < 0, and long at the
/// bar's low when start is 0. The steps are those of `Psar` with the side's own acceleration
/// triple, except that a reversal puts the SAR at the old extreme point moved away from the new side
/// by |old EP| * offset.
class SarExt {
  public:
    static Expected<SarExt> make(double start, double offset, double init_long, double step_long,
                                 double max_long, double init_short, double step_short, double max_short) {
        if (!std::isfinite(start) || !std::isfinite(offset) || offset < 0.0)
            return IndicatorError::multiplier_not_positive();
        if (auto err = check_triple(init_long, step_long, max_long)) return *err;
        if (auto err = check_triple(init_short, step_short, max_short)) return *err;
        return SarExt(start, offset, Acceleration{init_long, step_long, max_long},
                      Acceleration{init_short, step_short, max_short});
    }

    std::optional<double> update(const Bar& bar) {
        if (!started_) {
            started_ = true;
            long_ = start_ >= 0.0;
            sar_ = start_ > 0.0 ? start_ : (start_ < 0.0 ? -start_ : bar.low);
            ep_ = long_ ? bar.high : bar.low;
            af_ = long_ ? long_af_.init : short_af_.init;
            previous_high_ = bar.high;
            previous_low_ = bar.low;
            return std::nullopt;
        }
        double candidate = (ep_ - sar_) * af_ + sar_;
        double value;
        if (!long_) {
            candidate = max_num(max_num(candidate, previous_high_), bar.high);
            if (bar.high >= candidate) {
                const double old_ep = ep_;
                long_ = true;
                ep_ = bar.high;
                af_ = long_af_.init;
                sar_ = old_ep - std::fabs(old_ep) * offset_;
                value = sar_;
            } else {
                if (bar.low < ep_) {
                    ep_ = bar.low;
                    af_ = min_num(af_ + short_af_.step, short_af_.max);
                }
                sar_ = candidate;
                value = -sar_;
            }
        } else {
            candidate = min_num(min_num(candidate, previous_low_), bar.low);
            if (bar.low > candidate) {
                if (bar.high > ep_) {
                    ep_ = bar.high;
                    af_ = min_num(af_ + long_af_.step, long_af_.max);
                }
                sar_ = candidate;
                value = sar_;
            } else {
                const double old_ep = ep_;
                long_ = false;
                ep_ = bar.low;
                af_ = short_af_.init;
                sar_ = std::fabs(old_ep) * offset_ + old_ep;
                value = -sar_;
            }
        }
        previous_high_ = bar.high;
        previous_low_ = bar.low;
        return value;
    }

    std::uint64_t warmup_period() const { return 2; }

  private:
    struct Acceleration {
        double init;
        double step;
        double max;
    };

    /// Each of init, step and max finite and above 0, then init <= max.
    static std::optional<IndicatorError> check_triple(double init, double step, double max) {
        for (double af : {init, step, max})
            if (auto err = check_multiplier(af)) return err;
        if (!(init <= max)) return IndicatorError::invalid_period("acceleration init must be <= max");
        return std::nullopt;
    }

    SarExt(double start, double offset, Acceleration long_af, Acceleration short_af)
        : start_(start), offset_(offset), long_af_(long_af), short_af_(short_af) {}
    double start_;
    double offset_;
    Acceleration long_af_;
    Acceleration short_af_;
    double sar_ = 0.0;
    double ep_ = 0.0;
    double af_ = 0.0;
    double previous_high_ = 0.0;
    double previous_low_ = 0.0;
    bool long_ = true;
    bool started_ = false;
};

}  // namespace tolvane
