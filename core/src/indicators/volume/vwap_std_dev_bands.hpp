// Bands around the cumulative VWAP at a multiple of the volume-weighted deviation.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/parameter_checks.hpp"
#include "error.hpp"
#include "indicators/volume/money_flow.hpp"
#include "inputs.hpp"

namespace tolvane {

/// Cumulative volume-weighted moments of the typical price about the first bar's typical price K
/// (shifting keeps the second moment from cancelling at large prices): S1 += (tp - K) v,
/// S2 += (tp - K)^2 v, V += v. While V is exactly 0 there is no value; otherwise mean = K + S1/V,
/// variance = S2/V - (S1/V)^2 held at 0 or above, and the bands sit multiplier deviations away.
class VwapStdDevBands {
  public:
    static constexpr std::array<const char*, 4> outputs = {"upper", "middle", "lower", "stddev"};

    static Expected<VwapStdDevBands> make(double multiplier) {
        if (auto err = check_multiplier(multiplier)) return *err;
        return VwapStdDevBands(multiplier);
    }

    std::optional<std::array<double, 4>> update(const Bar& bar) {
        const double tp = typical_price(bar);
        if (!started_) {
            started_ = true;
            anchor_ = tp;
        }
        const double d = tp - anchor_;
        s1_ = s1_ + d * bar.volume;
        s2_ = s2_ + d * d * bar.volume;
        volume_ = volume_ + bar.volume;
        if (volume_ == 0.0) return std::nullopt;
        const double m1 = s1_ / volume_;
        const double mean = anchor_ + m1;
        double variance = s2_ / volume_ - m1 * m1;
        if (variance < 0.0) variance = 0.0;
        const double s = std::sqrt(variance);
        return std::array<double, 4>{mean + multiplier_ * s, mean, mean - multiplier_ * s, s};
    }

    std::uint64_t warmup_period() const { return 1; }

  private:
    explicit VwapStdDevBands(double multiplier) : multiplier_(multiplier) {}

    double multiplier_;
    double anchor_ = 0.0;
    double s1_ = 0.0;
    double s2_ = 0.0;
    double volume_ = 0.0;
    bool started_ = false;
};

}  // namespace tolvane
