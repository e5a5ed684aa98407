// Intraday intensity: the volume weighted by where the close sits in the bar's range.
#pragma once

#include <cstdint>
#include <optional>

#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// volume * ((2 close - high) - low) / (high - low), or 0 when the range is not positive.
class IntradayIntensity {
  public:
    static Expected<IntradayIntensity> make() { return IntradayIntensity{}; }

    std::optional<double> update(const Bar& bar) {
        const double range = bar.high - bar.low;
        if (!(range > 0.0)) return 0.0;
        return bar.volume * ((2.0 * bar.close - bar.high) - bar.low) / range;
    }

    std::uint64_t warmup_period() const { return 1; }
};

}  // namespace tolvane
