// Hurst channel: an Sma of the close -+ a multiple of the high-low range of the last n bars.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "blocks/extremes.hpp"
#include "blocks/parameter_checks.hpp"
#include "error.hpp"
#include "indicator.hpp"
#include "indicators/moving_averages/sma.hpp"
#include "inputs.hpp"

namespace tolvane {

/// `upper`, `middle`, `lower`: an Sma of the close plus and minus multiplier times the range
/// (highest high - lowest low) of the last n bars.
class HurstChannel {
  public:
    static constexpr std::array<const char*, 3> outputs = kBandOutputs;

    /// The multiplier is checked before the period.
    static Expected<HurstChannel> make(std::uint64_t n, double multiplier) {
        if (auto err = check_multiplier(multiplier)) return *err;
        if (auto err = check_window_length(n)) return *err;
        return HurstChannel(n, multiplier);
    }

    std::optional<std::array<double, 3>> update(const Bar& bar) {
        highs_.push(bar.high);
        lows_.push(bar.low);
        auto sma = sma_.update(bar.close);
        if (!sma) return std::nullopt;
        const double w = (highs_.value() - lows_.value()) * multiplier_;
        return std::array<double, 3>{*sma + w, *sma, *sma - w};
    }

    std::uint64_t warmup_period() const { return sma_.length(); }

  private:
    HurstChannel(std::uint64_t n, double multiplier)
        : highs_(n), lows_(n), sma_(n), multiplier_(multiplier) {}
    MonotonicMax highs_;
    MonotonicMin lows_;
    Sma sma_;
    double multiplier_;
};

}  // namespace tolvane
