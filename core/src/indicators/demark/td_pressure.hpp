// TD Pressure: the volume-weighted share of the bar's range that the body covers, over a window.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/chande_momentum.hpp"
#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// p = (close - open) / (high - low) * volume (0 for a bar without range) and the volume, each over a
/// window of n; the value is mean p * 100 / mean volume, or 0 when the window holds no volume. Both sums
/// are recomputed exactly every n updates.
class TdPressure {
  public:
    static Expected<TdPressure> make(std::uint64_t period) {
        if (auto err = check_window_length(period)) return *err;
        return TdPressure(period);
    }

    std::optional<double> update(const Bar& bar) {
        const double range = bar.high - bar.low;
        const double p = range > 0.0 ? (bar.close - bar.open) / range * bar.volume : 0.0;
        sums_.push(p, bar.volume);
        if (!sums_.full()) return std::nullopt;
        // A window without volume answers 0 even when the running sum still holds a rounding residue
        // of the volumes it has evicted (the residues of p over it would give an arbitrary ratio).
        if (sums_.downs_all_zero()) return 0.0;
        const double mean_volume = sums_.down() / n_;
        if (mean_volume == 0.0) return 0.0;
        return sums_.up() / n_ * 100.0 / mean_volume;
    }

    std::uint64_t warmup_period() const { return sums_.length(); }

  private:
    explicit TdPressure(std::uint64_t n) : sums_(n, n), n_(static_cast<double>(n)) {}
    UpDownSums sums_;  // (p, volume)
    double n_;
};

}  // namespace tolvane
