// Williams accumulation/distribution less its 13-bar simple average.
#pragma once

#include <cstdint>
#include <optional>

#include "error.hpp"
#include "indicators/moving_averages/sma.hpp"
#include "indicators/volume/wad.hpp"
#include "inputs.hpp"

namespace tolvane {

/// Each accumulated value of `Wad` (none on the first bar) feeds an SMA of 13; the value is the
/// accumulation minus that average, once 13 accumulated values exist.
class AdOscillator {
  public:
    static constexpr std::uint64_t kLength = 13;

    static Expected<AdOscillator> make() { return AdOscillator{}; }

    std::optional<double> update(const Bar& bar) {
        const std::optional<double> total = wad_.update(bar);
        if (!total) return std::nullopt;
        const std::optional<double> mean = sma_.update(*total);
        if (!mean) return std::nullopt;
        return *total - *mean;
    }

    std::uint64_t warmup_period() const { return kLength + 1; }

  private:
    Wad wad_;
    Sma sma_{kLength};
};

}  // namespace tolvane
