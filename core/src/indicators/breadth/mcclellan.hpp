// The McClellan averages shared by McClellanOscillator and McClellanSummationIndex.
#pragma once

#include <cstdint>

#include "indicators/breadth/panel_tally.hpp"

namespace tolvane {

/// The ratio-adjusted net advances r = (A - D) / (A + D) * 1000 (0 when no member moved) followed by
/// two exponential averages with the constants of 19- and 39-step averages, 2/20 and 2/40. Both start
/// at the first panel's r; then each moves by (r - average) * k. This is not the mean-seeded `Ema`
/// primitive: the seed is the first value alone and the step is written as a difference.
class McClellanAverages {
  public:
    /// Advances on a panel and answers fast - slow.
    double next(const CrossSection& panel) {
        const PanelTally t = tally_panel(panel);
        const std::uint64_t moved = t.advances + t.declines;
        const double r = moved == 0 ? 0.0 : (t.a() - t.d()) / static_cast<double>(moved) * 1000.0;
        if (started_) {
            fast_ = (r - fast_) * 0.1 + fast_;
            slow_ = (r - slow_) * 0.05 + slow_;
        } else {
            fast_ = r;
            slow_ = r;
            started_ = true;
        }
        return fast_ - slow_;
    }

  private:
    double fast_ = 0.0;
    double slow_ = 0.0;
    bool started_ = false;
};

}  // namespace tolvane
