// Volume oscillator: the percentage gap between a fast and a slow simple average of the volume.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/parameter_checks.hpp"
#include "error.hpp"
#include "indicators/moving_averages/sma.hpp"
#include "inputs.hpp"

namespace tolvane {

/// (fast SMA - slow SMA) * 100 / slow SMA of the volume once both are ready, or 0 when the slow
/// average is exactly 0.
class VolumeOscillator {
  public:
    static Expected<VolumeOscillator> make(std::uint64_t fast, std::uint64_t slow) {
        if (auto err = check_fast_slow(fast, slow, "VolumeOscillator needs fast < slow")) return *err;
        return VolumeOscillator(fast, slow);
    }

    std::optional<double> update(const Bar& bar) {
        const std::optional<double> fast = fast_.update(bar.volume);
        const std::optional<double> slow = slow_.update(bar.volume);
        if (!fast || !slow) return std::nullopt;
        if (*slow == 0.0) return 0.0;
        return (*fast - *slow) * 100.0 / *slow;
    }

    std::uint64_t warmup_period() const { return slow_.warmup_period(); }

  private:
    VolumeOscillator(std::uint64_t fast, std::uint64_t slow) : fast_(fast), slow_(slow) {}

    Sma fast_;
    Sma slow_;
};

}  // namespace tolvane
