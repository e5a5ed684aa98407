// The parabolic stop-and-reverse machinery shared by Psar and SarExt.
#pragma once

#include <cmath>

#include "blocks/numeric.hpp"
#include "inputs.hpp"

namespace tolvane {

/// One side's acceleration: where it starts, how much each new extreme point adds, and its ceiling.
struct Acceleration {
    double init;
    double step;
    double max;
};

/// The SAR, the extreme point EP and the acceleration AF of a long or short side. Each bar after
/// the first moves the SAR towards EP, candidate = (EP - SAR) AF + SAR, held behind the previous and
/// the current bar's low (long) or high (short). A bar that reaches the held candidate reverses the
/// side: EP becomes the bar's extreme, AF the new side's init, and the SAR the old EP moved away
/// from the new side by |old EP| * offset (offset 0 puts it on the old EP). Otherwise the SAR is the
/// candidate, and a new extreme point adds the side's step to AF, up to its max.
class ParabolicStop {
  public:
    ParabolicStop(double offset, Acceleration long_af, Acceleration short_af)
        : offset_(offset), long_af_(long_af), short_af_(short_af) {}

    /// Opens the given side at `sar` on the first bar.
    void start(const Bar& bar, bool long_side, double sar) {
        long_ = long_side;
        sar_ = sar;
        ep_ = long_side ? bar.high : bar.low;
        af_ = long_side ? long_af_.init : short_af_.init;
        previous_high_ = bar.high;
        previous_low_ = bar.low;
    }

    /// Advances on a later bar.
    void next(const Bar& bar) {
        double candidate = (ep_ - sar_) * af_ + sar_;
        if (long_) {
            candidate = min_num(min_num(candidate, previous_low_), bar.low);
            if (bar.low > candidate) {
                sar_ = candidate;
                if (bar.high > ep_) {
                    ep_ = bar.high;
                    af_ = min_num(af_ + long_af_.step, long_af_.max);
                }
            } else {
                const double old_ep = ep_;
                long_ = false;
                ep_ = bar.low;
                af_ = short_af_.init;
                sar_ = std::fabs(old_ep) * offset_ + old_ep;
            }
        } else {
            candidate = max_num(max_num(candidate, previous_high_), bar.high);
            if (bar.high < candidate) {
                sar_ = candidate;
                if (bar.low < ep_) {
                    ep_ = bar.low;
                    af_ = min_num(af_ + short_af_.step, short_af_.max);
                }
            } else {
                const double old_ep = ep_;
                long_ = true;
                ep_ = bar.high;
                af_ = long_af_.init;
                sar_ = old_ep - std::fabs(old_ep) * offset_;
            }
        }
        previous_high_ = bar.high;
        previous_low_ = bar.low;
    }

    double sar() const { return sar_; }
    bool long_side() const { return long_; }

  private:
    double offset_;
    Acceleration long_af_;
    Acceleration short_af_;
    double sar_ = 0.0;
    double ep_ = 0.0;
    double af_ = 0.0;
    double previous_high_ = 0.0;
    double previous_low_ = 0.0;
    bool long_ = true;
};

}  // namespace tolvane
