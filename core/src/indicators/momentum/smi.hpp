// Stochastic momentum index (Blau): the close's distance from the middle of the range, smoothed twice.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "blocks/chain.hpp"
#include "blocks/numeric.hpp"
#include "blocks/parameter_checks.hpp"
#include "blocks/seeded_average.hpp"
#include "error.hpp"
#include "indicators/momentum/high_low_window.hpp"
#include "inputs.hpp"

namespace tolvane {

/// Over the last n bars: rel = close - midpoint(highest high, lowest low) and range = highest high -
/// lowest low, each smoothed by `Ema`(smooth1) then `Ema`(smooth2); value = rel * 100 / (range * 0.5)
/// of the smoothed pair, or 0 when the smoothed range is not above 0.
class Smi {
  public:
    /// n has no upper bound: its windows grow with the bars they receive.
    static Expected<Smi> make(std::uint64_t n, std::uint64_t smooth1, std::uint64_t smooth2) {
        if (n == 0) return IndicatorError::period_zero();
        if (auto err = check_window_length(smooth1)) return *err;
        if (auto err = check_window_length(smooth2)) return *err;
        return Smi(n, smooth1, smooth2);
    }

    std::optional<double> update(const Bar& bar) {
        range_.push(bar);
        if (!range_.full()) return std::nullopt;
        const double hh = range_.highest();
        const double ll = range_.lowest();
        const auto rel = rel_.update(bar.close - midpoint(hh, ll));
        const auto range = width_.update(hh - ll);
        if (!rel || !range) return std::nullopt;
        const double r = (*range)[1];
        if (!(r > 0.0)) return 0.0;
        return ((*rel)[1] * 100.0) / (r * 0.5);
    }

    std::uint64_t warmup_period() const { return saturating_add(range_.length(), smooth_ - 2); }

  private:
    Smi(std::uint64_t n, std::uint64_t smooth1, std::uint64_t smooth2)
        : range_(n), rel_({smooth1, smooth2}), width_({smooth1, smooth2}), smooth_(smooth1 + smooth2) {}
    HighLowWindow range_;
    Chain<EmaAverage, 2> rel_;  // a non-finite stage gives no value
    Chain<EmaAverage, 2> width_;
    std::uint64_t smooth_;  // smooth1 + smooth2
};

}  // namespace tolvane
