// WaveTrend: a channel index of the typical price, smoothed, with its simple average.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/parameter_checks.hpp"
#include "indicators/moving_averages/ema.hpp"
#include "indicators/moving_averages/sma.hpp"
#include "inputs.hpp"

namespace tolvane {

/// ap = (high + low + close) / 3; esa = `Ema`(channel) of ap; d = `Ema`(channel) of |ap - esa|;
/// ci = (ap - esa) / (0.015 * d), forced to 0 when d is within rounding of nothing beside
/// |ap - esa|; wt1 = `Ema`(average) of ci; wt2 = `Sma`(signal) of wt1.
class WaveTrend {
  public:
    static constexpr std::array<const char*, 2> outputs = {"wt1", "wt2"};

    static Expected<WaveTrend> make(std::uint64_t channel, std::uint64_t average, std::uint64_t signal) {
        if (auto err = check_lengths({channel, average, signal})) return *err;
        return WaveTrend(channel, average, signal);
    }

    std::optional<std::array<double, 2>> update(const Bar& bar) {
        const double ap = (bar.high + bar.low + bar.close) / 3.0;
        if (!std::isfinite(ap)) return std::nullopt;
        const auto esa = esa_.update(ap);
        if (!esa) return std::nullopt;
        const double distance = std::fabs(ap - *esa);
        if (!std::isfinite(distance)) return std::nullopt;
        const auto d = deviation_.update(distance);
        if (!d) return std::nullopt;
        // Sixteen ulps of the larger of the distance and 1: below that d is rounding noise.
        constexpr double kEpsilon = 2.220446049250313e-16;
        const double ci = *d <= std::max(distance, 1.0) * 16.0 * kEpsilon ? 0.0 : (ap - *esa) / (0.015 * *d);
        if (!std::isfinite(ci)) return std::nullopt;
        const auto wt1 = wt1_.update(ci);
        if (!wt1) return std::nullopt;
        const auto wt2 = wt2_.update(*wt1);
        if (!wt2) return std::nullopt;
        return std::array<double, 2>{*wt1, *wt2};
    }

    std::uint64_t warmup_period() const {
        return 2 * esa_.warmup_period() + wt1_.warmup_period() + wt2_.warmup_period() - 3;
    }

  private:
    WaveTrend(std::uint64_t channel, std::uint64_t average, std::uint64_t signal)
        : esa_(channel), deviation_(channel), wt1_(average), wt2_(signal) {}
    Ema esa_;
    Ema deviation_;
    Ema wt1_;
    Sma wt2_;
};

}  // namespace tolvane
