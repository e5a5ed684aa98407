// MACD of zero-lag exponential averages.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

#include "blocks/parameter_checks.hpp"
#include "indicators/moving_averages/zlema.hpp"

namespace tolvane {

/// macd = `Zlema`(fast) - `Zlema`(slow) of the close once both produce; macd feeds `Zlema`(signal);
/// outputs macd, signal and histogram = macd - signal.
class ZeroLagMacd {
  public:
    static constexpr std::array<const char*, 3> outputs = {"macd", "signal", "histogram"};

    static Expected<ZeroLagMacd> make(std::uint64_t fast, std::uint64_t slow, std::uint64_t signal) {
        if (auto err = check_non_zero({fast, slow, signal})) return *err;
        if (fast >= slow)
            return IndicatorError::invalid_period("ZeroLagMACD fast period must be strictly less than slow");
        if (auto err = check_all_bounded({fast, slow, signal})) return *err;
        return ZeroLagMacd(checked(fast), checked(slow), checked(signal));
    }

    std::optional<std::array<double, 3>> update(double close) {
        const auto zf = fast_.update(close);
        const auto zs = slow_.update(close);
        if (!zf || !zs) return std::nullopt;
        const double macd = *zf - *zs;
        if (!std::isfinite(macd)) return std::nullopt;
        const auto signal = signal_.update(macd);
        if (!signal) return std::nullopt;
        return std::array<double, 3>{macd, *signal, macd - *signal};
    }

    std::uint64_t warmup_period() const { return slow_.warmup_period() + signal_.warmup_period() - 1; }

  private:
    // The lengths are checked already, so building the blocks cannot fail.
    static Zlema checked(std::uint64_t n) { return std::move(*Zlema::make(n)); }

    ZeroLagMacd(Zlema fast, Zlema slow, Zlema signal)
        : fast_(std::move(fast)), slow_(std::move(slow)), signal_(std::move(signal)) {}
    Zlema fast_;
    Zlema slow_;
    Zlema signal_;
};

}  // namespace tolvane
