// Trend intensity index: the share of the close's deviations from its average that lie above it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

#include "blocks/chande_momentum.hpp"
#include "blocks/parameter_checks.hpp"
#include "error.hpp"
#include "indicators/moving_averages/sma.hpp"

namespace tolvane {

/// Each deviation close - `Sma`(ma_period) enters a window of n; with up the sum of the positive
/// deviations and down the sum of the magnitudes of the negative ones (running sums, recomputed
/// exactly every n updates), value = up * 100 / (up + down) clamped to [0, 100], or 50 when the sum
/// is not above 0.
class Tii {
  public:
    /// n has no upper bound: its window grows with the deviations it receives.
    static Expected<Tii> make(std::uint64_t ma_period, std::uint64_t n) {
        if (auto err = check_window_length(ma_period)) return *err;
        if (n == 0) return IndicatorError::period_zero();
        return Tii(ma_period, n);
    }

    std::optional<double> update(double x) {
        const auto sma = sma_.update(x);
        if (!sma) return std::nullopt;
        const double deviation = x - *sma;
        deviations_.push(std::max(deviation, 0.0), std::max(-deviation, 0.0));
        if (!deviations_.full()) return std::nullopt;
        const double up = deviations_.up();
        const double total = up + deviations_.down();
        if (!(total > 0.0)) return 50.0;
        return std::clamp(up * 100.0 / total, 0.0, 100.0);
    }

    std::uint64_t warmup_period() const { return saturating_add(sma_.length() - 1, deviations_.length()); }

  private:
    Tii(std::uint64_t ma_period, std::uint64_t n) : sma_(ma_period), deviations_(n, n) {}
    Sma sma_;
    UpDownSums deviations_;
};

}  // namespace tolvane
