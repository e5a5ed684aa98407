// MACD: the spread of two exponential averages of the close, its signal line and their difference.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/ema_spread.hpp"
#include "blocks/parameter_checks.hpp"
#include "indicators/moving_averages/ema.hpp"

namespace tolvane {

/// macd = ema_fast - ema_slow once both are seeded (no value when not finite); macd feeds
/// `Ema`(signal); once that is seeded: macd, signal and histogram = macd - signal.
class MacdIndicator {
  public:
    static constexpr std::array<const char*, 3> outputs = {"macd", "signal", "histogram"};

    /// Zero lengths first, then fast < slow, then the upper bounds in position order.
    static std::optional<IndicatorError> check(std::uint64_t fast, std::uint64_t slow, std::uint64_t signal) {
        if (auto err = check_non_zero({fast, slow, signal})) return err;
        if (fast >= slow)
            return IndicatorError::invalid_period("fast period must be strictly less than slow period");
        return check_all_bounded({fast, slow, signal});
    }

    static Expected<MacdIndicator> make(std::uint64_t fast, std::uint64_t slow, std::uint64_t signal) {
        if (auto err = check(fast, slow, signal)) return *err;
        return MacdIndicator(fast, slow, signal);
    }

    /// For owners that have already checked the lengths.
    MacdIndicator(std::uint64_t fast, std::uint64_t slow, std::uint64_t signal)
        : spread_(fast, slow), signal_(signal) {}

    std::optional<std::array<double, 3>> update(double close) {
        if (!spread_.update(close)) return std::nullopt;
        const double macd = spread_.difference();
        if (!std::isfinite(macd)) return std::nullopt;
        const auto signal = signal_.update(macd);
        if (!signal) return std::nullopt;
        return std::array<double, 3>{macd, *signal, macd - *signal};
    }

    std::uint64_t warmup_period() const { return spread_.slow_length() + signal_.warmup_period() - 1; }

  private:
    EmaSpread spread_;
    Ema signal_;
};

}  // namespace tolvane
