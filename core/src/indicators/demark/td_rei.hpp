// TD Range Expansion Index: the net two-bar extension of highs and lows on qualifying bars, as a share
// of the window's total absolute extension.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/chande_momentum.hpp"
#include "blocks/parameter_checks.hpp"
#include "blocks/window.hpp"
#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// From the seventh bar on: a bar qualifies when (high >= L[5] or high >= L[6]) and (low <= H[5] or
/// low <= H[6]); m = (high - H[2]) + (low - L[2]) on a qualifying bar, else 0, and
/// u = |high - H[2]| + |low - L[2]|, each over a window of n; the value is 100 * sum m / sum u, or 0
/// when every u of the window is 0. Both sums are recomputed exactly every n updates.
class TdRei {
  public:
    static Expected<TdRei> make(std::uint64_t period) {
        if (auto err = check_window_length(period)) return *err;
        return TdRei(period);
    }

    std::optional<double> update(const Bar& bar) {
        if (!bars_.full()) [[unlikely]] {
            bars_.push({bar.high, bar.low});
            return std::nullopt;
        }
        // The ring holds the last six bars, oldest first: bar k back is at index 6 - k.
        const Range& back2 = bars_[4];
        const Range& back5 = bars_[1];
        const Range& back6 = bars_[0];
        const bool qualifying = (bar.high >= back5.low || bar.high >= back6.low) &&
                                (bar.low <= back5.high || bar.low <= back6.high);
        const double m = qualifying ? (bar.high - back2.high) + (bar.low - back2.low) : 0.0;
        const double u = std::fabs(bar.high - back2.high) + std::fabs(bar.low - back2.low);
        sums_.push(m, u);
        bars_.push({bar.high, bar.low});
        if (!sums_.full()) return std::nullopt;
        // A window without any move answers 0 even when the running sums still hold rounding residues
        // of the moves they have evicted.
        const double total = sums_.down();
        if (sums_.downs_all_zero() || total == 0.0) return 0.0;
        return 100.0 * sums_.up() / total;
    }

    std::uint64_t warmup_period() const { return saturating_add(sums_.length(), 6); }

  private:
    struct Range {
        double high;
        double low;
    };

    explicit TdRei(std::uint64_t n) : bars_(Window<Range>::reserved(6)), sums_(n, n) {}
    Window<Range> bars_;
    UpDownSums sums_;  // (m, u)
};

}  // namespace tolvane
