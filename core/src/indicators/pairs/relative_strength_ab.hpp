// The ratio of the close to the reference, with its moving average and its RSI.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include "error.hpp"
#include "indicators/momentum/rsi.hpp"
#include "indicators/moving_averages/sma.hpp"

namespace tolvane {

/// `ratio` = x / y, `ratio_ma` = its `Sma` of ma_period and `ratio_rsi` = its `Rsi` of rsi_period,
/// both advanced on every accepted pair; values once both are ready. The reference may be of either
/// sign but not zero; the primary value is `ratio`.
class RelativeStrengthAB {
  public:
    static constexpr std::array<const char*, 3> outputs{"ratio", "ratio_ma", "ratio_rsi"};

    static Expected<RelativeStrengthAB> make(std::uint64_t ma_period, std::uint64_t rsi_period) {
        if (auto err = check_window_length(ma_period)) return *err;
        if (auto err = check_window_length(rsi_period)) return *err;
        return RelativeStrengthAB(ma_period, rsi_period);
    }

    std::optional<std::array<double, 3>> update(double x, double y) {
        if (y == 0.0) return std::nullopt;
        const double ratio = x / y;
        // A ratio that overflows (a huge close over a tiny reference) would poison both averages for
        // good: the pair is refused like a zero reference.
        if (!std::isfinite(ratio)) return std::nullopt;
        const auto ma = ma_.update(ratio);
        const auto rsi = rsi_.update(ratio);
        if (!ma || !rsi) return std::nullopt;
        return std::array<double, 3>{ratio, *ma, *rsi};
    }

    std::uint64_t warmup_period() const { return std::max(rsi_.warmup_period(), ma_.warmup_period()); }

  private:
    RelativeStrengthAB(std::uint64_t ma_period, std::uint64_t rsi_period)
        : ma_(ma_period), rsi_(rsi_period) {}
    Sma ma_;
    Rsi rsi_;
};

}  // namespace tolvane
