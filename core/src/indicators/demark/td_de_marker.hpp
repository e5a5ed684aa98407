// TD DeMarker: the share of the window's upward high extensions in all its high and low extensions.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

#include "blocks/chande_momentum.hpp"
#include "blocks/parameter_checks.hpp"
#include "blocks/series_change.hpp"
#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// DeMax = max(high - previous high, 0) and DeMin = max(previous low - low, 0) over windows of n; the
/// value is mean DeMax / (mean DeMax + mean DeMin), or 0.5 when the window holds no extension. The
/// first bar only sets the previous high and low. Both sums are recomputed exactly every n updates.
class TdDeMarker {
  public:
    static Expected<TdDeMarker> make(std::uint64_t period) {
        if (auto err = check_window_length(period)) return *err;
        return TdDeMarker(period);
    }

    std::optional<double> update(const Bar& bar) {
        const auto high_change = high_changes_.next(bar.high);
        const auto low_change = low_changes_.next(bar.low);
        if (!high_change) [[unlikely]]
            return std::nullopt;
        // max(0, -change) is max(previous low - low, 0) to the bit, and +0 (not -0) for an equal low.
        const double de_max = std::max(*high_change, 0.0);
        const double de_min = std::max(0.0, -*low_change);
        moves_.push(de_max, de_min);
        if (!moves_.full()) return std::nullopt;
        // A window without any extension answers 0.5 even when the running sums still hold rounding
        // residues of the extensions they have evicted.
        if (moves_.all_zero()) return 0.5;
        const double a = moves_.up() / n_;
        const double b = moves_.down() / n_;
        const double total = a + b;
        return total == 0.0 ? 0.5 : a / total;
    }

    std::uint64_t warmup_period() const { return saturating_add(moves_.length(), 1); }

  private:
    explicit TdDeMarker(std::uint64_t n) : moves_(n, n), n_(static_cast<double>(n)) {}
    UpDownSums moves_;  // (DeMax, DeMin)
    SeriesChange high_changes_;
    SeriesChange low_changes_;
    double n_;
};

}  // namespace tolvane
