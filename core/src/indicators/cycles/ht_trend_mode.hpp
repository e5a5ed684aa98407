// Hilbert trend mode: whether the close is trending (1) or cycling (0), from the dominant-cycle phase,
// the crossings of its sine and lead sine, and the distance of the smoothed price from a trendline.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <optional>

#include "error.hpp"
#include "indicators/cycles/dominant_cycle_phase.hpp"

namespace tolvane {

/// From the 19th accepted close, on every close: the dominant-cycle phase, its sine and its sine 45
/// degrees ahead (lead); iTrend, the mean of the newest n smooth values, and the trendline
/// (4 iTrend + 3 iTrend' + 2 iTrend'' + iTrend''') / 10. The mode starts at trend (1); a crossing of
/// lead and sine restarts the count of days in the mode and marks a cycle (0); fewer days than half a
/// cycle, or a phase advancing between 241.2 / SP and 540 / SP degrees (a cycle's rate), mark a cycle;
/// a smoothed price 1.5 % or more away from the trendline marks a trend. Reported from the 50th close.
class HtTrendMode {
  public:
    static Expected<HtTrendMode> make() { return HtTrendMode(); }

    std::optional<double> update(double x) {
        if (!std::isfinite(x)) return std::nullopt;
        phase_.next(x);
        const HilbertCycle& cycle = phase_.cycle;
        if (!cycle.has_period) return std::nullopt;
        const double sp = cycle.smooth_period;
        const double phase = phase_.phase();
        // Sums of overflowing smooth values have no phase: no value, and the previous phase, sine and
        // lead stay as they were, until those values leave the window.
        if (!std::isfinite(phase)) return std::nullopt;
        const double sine = std::sin(phase * std::numbers::pi / 180.0);
        const double lead = std::sin((phase + 45.0) * std::numbers::pi / 180.0);

        const double i_trend = phase_.mean_of_newest(phase_.cycle_length());
        const double trendline = (4.0 * i_trend + 3.0 * i_trend1_ + 2.0 * i_trend2_ + i_trend3_) / 10.0;
        i_trend3_ = i_trend2_;
        i_trend2_ = i_trend1_;
        i_trend1_ = i_trend;

        double trend = 1.0;
        if ((lead < sine && lead1_ >= sine1_) || (lead > sine && lead1_ <= sine1_)) {
            days_ = 0.0;
            trend = 0.0;
        }
        days_ += 1.0;
        if (days_ < 0.5 * sp) trend = 0.0;
        const double advance = phase - phase1_;
        if (sp != 0.0 && 241.2 / sp < advance && advance < 540.0 / sp) trend = 0.0;
        if (trendline != 0.0 && std::fabs((cycle.smooth - trendline) / trendline) >= 0.015) trend = 1.0;
        phase1_ = phase;
        sine1_ = sine;
        lead1_ = lead;

        if (cycle.closes < 50) return std::nullopt;
        return trend;
    }

    std::uint64_t warmup_period() const { return 50; }

  private:
    DominantCyclePhase phase_;
    double i_trend1_ = 0.0;
    double i_trend2_ = 0.0;
    double i_trend3_ = 0.0;
    double phase1_ = 0.0;
    double sine1_ = 0.0;
    double lead1_ = 0.0;
    double days_ = 0.0;
};

}  // namespace tolvane
