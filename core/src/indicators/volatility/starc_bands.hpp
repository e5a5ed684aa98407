// STARC bands: an Sma of the close plus and minus a multiple of the average true range.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "blocks/parameter_checks.hpp"
#include "blocks/true_range_series.hpp"
#include "error.hpp"
#include "indicator.hpp"
#include "indicators/moving_averages/sma.hpp"
#include "inputs.hpp"

namespace tolvane {

/// `upper`, `middle`, `lower`: an Sma of the close plus and minus multiplier times the average
/// true range, once both are ready.
class StarcBands {
  public:
    static constexpr std::array<const char*, 3> outputs = kBandOutputs;

    /// The multiplier is checked first, then each period in turn.
    static Expected<StarcBands> make(std::uint64_t sma_period, std::uint64_t atr_period, double multiplier) {
        if (auto err = check_multiplier(multiplier)) return *err;
        if (auto err = check_window_length(sma_period)) return *err;
        if (auto err = check_window_length(atr_period)) return *err;
        return StarcBands(sma_period, atr_period, multiplier);
    }

    std::optional<std::array<double, 3>> update(const Bar& bar) {
        auto centre = sma_.update(bar.close);
        auto atr = atr_.update(bar);
        if (!centre || !atr) return std::nullopt;
        const double w = multiplier_ * *atr;
        return std::array<double, 3>{*centre + w, *centre, *centre - w};
    }

    std::uint64_t warmup_period() const { return std::max(sma_.length(), atr_.length()); }

  private:
    StarcBands(std::uint64_t sma_period, std::uint64_t atr_period, double multiplier)
        : sma_(sma_period), atr_(atr_period), multiplier_(multiplier) {}
    Sma sma_;
    AverageTrueRange atr_;
    double multiplier_;
};

}  // namespace tolvane
