// Keltner channel: an Ema of the typical price plus and minus a multiple of the average true range.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "blocks/parameter_checks.hpp"
#include "blocks/true_range_series.hpp"
#include "error.hpp"
#include "indicator.hpp"
#include "indicators/moving_averages/ema.hpp"
#include "indicators/moving_averages/typical_price.hpp"
#include "inputs.hpp"

namespace tolvane {

/// `upper`, `middle`, `lower`: an Ema of the typical price ((high + low) + close) / 3, plus and
/// minus multiplier times the average true range. Both advance on every bar; a value comes once
/// both are ready.
class Keltner {
  public:
    static constexpr std::array<const char*, 3> outputs = kBandOutputs;

    /// The multiplier is checked first, then each period in turn.
    static Expected<Keltner> make(std::uint64_t ema_period, std::uint64_t atr_period, double multiplier) {
        if (auto err = check_multiplier(multiplier)) return *err;
        if (auto err = check_window_length(ema_period)) return *err;
        if (auto err = check_window_length(atr_period)) return *err;
        return Keltner(ema_period, atr_period, multiplier);
    }

    std::optional<std::array<double, 3>> update(const Bar& bar) {
        auto centre = ema_.update(typical_price(bar));
        auto atr = atr_.update(bar);
        if (!centre || !atr) return std::nullopt;
        const double w = multiplier_ * *atr;
        return std::array<double, 3>{*centre + w, *centre, *centre - w};
    }

    std::uint64_t warmup_period() const { return std::max(ema_.warmup_period(), atr_.length()); }

  private:
    Keltner(std::uint64_t ema_period, std::uint64_t atr_period, double multiplier)
        : ema_(ema_period), atr_(atr_period), multiplier_(multiplier) {}
    Ema ema_;
    AverageTrueRange atr_;
    double multiplier_;
};

}  // namespace tolvane
