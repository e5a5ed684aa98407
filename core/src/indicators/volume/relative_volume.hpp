// The volume of each bar relative to its simple average, beside a measure of the bar's candle: the
// machinery of equivolume and candle-volume charts.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "error.hpp"
#include "indicators/moving_averages/sma.hpp"
#include "inputs.hpp"

namespace tolvane {

/// Once the SMA of n volumes is ready: {Shape{}(bar), volume / sma}, the ratio 0 when the average
/// is not positive.
template <typename Shape>
class RelativeVolume {
  public:
    static constexpr std::array<const char*, 2> outputs = {Shape::kName, "width"};

    static Expected<RelativeVolume> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return RelativeVolume(n);
    }

    explicit RelativeVolume(std::uint64_t n) : sma_(n) {}

    std::optional<std::array<double, 2>> update(const Bar& bar) {
        const std::optional<double> mean = sma_.update(bar.volume);
        if (!mean) return std::nullopt;
        const double width = *mean > 0.0 ? bar.volume / *mean : 0.0;
        return std::array<double, 2>{Shape{}(bar), width};
    }

    std::uint64_t warmup_period() const { return sma_.warmup_period(); }

  private:
    Sma sma_;
};

}  // namespace tolvane
