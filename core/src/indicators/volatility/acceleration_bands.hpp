// Acceleration bands: Smas of the widened high, of the close and of the narrowed low.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "blocks/numeric.hpp"
#include "blocks/parameter_checks.hpp"
#include "error.hpp"
#include "indicator.hpp"
#include "indicators/moving_averages/sma.hpp"
#include "inputs.hpp"

namespace tolvane {

/// `upper`, `middle`, `lower`: Smas of the high widened by factor * r, of the close, and of the low
/// narrowed by factor * r, with r = (high - low) / (high + low) (0 when high + low is exactly 0).
class AccelerationBands {
  public:
    static constexpr std::array<const char*, 3> outputs = kBandOutputs;

    /// The factor is checked before the period.
    static Expected<AccelerationBands> make(std::uint64_t n, double factor) {
        if (auto err = check_multiplier(factor)) return *err;
        if (auto err = check_window_length(n)) return *err;
        return AccelerationBands(n, factor);
    }

    std::optional<std::array<double, 3>> update(const Bar& bar) {
        const double sum = bar.high + bar.low;
        const double r = sum == 0.0 ? 0.0 : (bar.high - bar.low) / sum;
        auto upper = upper_.update(mul_add(factor_, r, 1.0) * bar.high);
        auto middle = middle_.update(bar.close);
        auto lower = lower_.update(mul_add(-factor_, r, 1.0) * bar.low);
        if (!upper || !middle || !lower) return std::nullopt;
        return std::array<double, 3>{*upper, *middle, *lower};
    }

    std::uint64_t warmup_period() const { return middle_.length(); }

  private:
    AccelerationBands(std::uint64_t n, double factor) : upper_(n), middle_(n), lower_(n), factor_(factor) {}
    Sma upper_;
    Sma middle_;
    Sma lower_;
    double factor_;
};

}  // namespace tolvane
