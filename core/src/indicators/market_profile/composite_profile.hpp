// The point of control and value area of a rolling volume profile, reported at bin centres.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "error.hpp"
#include "indicators/market_profile/price_histogram.hpp"
#include "indicators/market_profile/value_area.hpp"
#include "inputs.hpp"

namespace tolvane {

/// `ValueArea`'s expansion, with "vah" and "val" at the centres of the area's highest and lowest
/// bins; a fraction outside (0, 1] is an `InvalidParameter`.
class CompositeProfile {
  public:
    static constexpr std::array<const char*, 3> outputs = RollingValueArea::outputs;

    static Expected<CompositeProfile> make(std::uint64_t period, std::uint64_t bins, double value_area_pct) {
        if (auto err = check_profile_lengths(period, bins)) return *err;
        if (!value_area_pct_valid(value_area_pct))
            return IndicatorError::invalid_parameter(kValueAreaPctText);
        return CompositeProfile(period, bins, value_area_pct);
    }

    std::optional<std::array<double, 3>> update(const Bar& bar) { return area_.update(bar); }

    std::uint64_t warmup_period() const { return area_.period(); }

  private:
    CompositeProfile(std::uint64_t period, std::uint64_t bins, double pct)
        : area_(period, bins, pct, /*edges=*/false) {}

    RollingValueArea area_;
};

}  // namespace tolvane
