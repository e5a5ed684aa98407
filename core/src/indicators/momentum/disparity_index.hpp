// Disparity index: the close's distance from its average, in percent of the average.
#pragma once

#include <cstdint>
#include <optional>

#include "error.hpp"
#include "indicators/moving_averages/sma.hpp"

namespace tolvane {

/// (close - sma) * 100 / sma with the `Sma`(n) of the close, or 0 when sma is exactly 0.
class DisparityIndex {
  public:
    static Expected<DisparityIndex> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return DisparityIndex(n);
    }

    std::optional<double> update(double x) {
        const auto sma = sma_.update(x);
        if (!sma) return std::nullopt;
        if (*sma == 0.0) return 0.0;
        return (x - *sma) * 100.0 / *sma;
    }

    std::uint64_t warmup_period() const { return sma_.warmup_period(); }

  private:
    explicit DisparityIndex(std::uint64_t n) : sma_(n) {}
    Sma sma_;
};

}  // namespace tolvane
