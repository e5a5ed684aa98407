// The point of control and value area of a rolling volume profile, reported at the area's outer
// bin edges.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "error.hpp"
#include "indicators/market_profile/price_histogram.hpp"
#include "inputs.hpp"

namespace tolvane {

inline constexpr const char* kValueAreaPctText = "value_area_pct must be in (0, 1]";

/// Whether a value area fraction lies in (0, 1].
inline bool value_area_pct_valid(double pct) {
    return pct > 0.0 && pct <= 1.0;
}

/// The volume profile of the last `period` bars and its value area, rebuilt on every bar once the
/// window is full: "poc" is the centre of the point-of-control bin; "vah" and "val" are the upper and
/// lower edges of the area's highest and lowest bins (`edges`) or those bins' centres. A window
/// without range reports lo for all three.
class RollingValueArea {
  public:
    static constexpr std::array<const char*, 3> outputs = {"poc", "vah", "val"};

    RollingValueArea(std::uint64_t period, std::uint64_t bins, double pct, bool edges)
        : window_(period, bins), pct_(pct), edges_(edges) {}

    std::optional<std::array<double, 3>> update(const Bar& bar) {
        if (!window_.push(bar)) return std::nullopt;
        const PriceHistogram& h = window_.volume_profile();
        if (!h.has_range()) return std::array<double, 3>{h.lo(), h.lo(), h.lo()};
        const ValueAreaBins area = expand_value_area(h, pct_);
        if (edges_)
            return std::array<double, 3>{h.centre(area.poc), h.upper_edge(area.high), h.lower_edge(area.low)};
        return std::array<double, 3>{h.centre(area.poc), h.centre(area.high), h.centre(area.low)};
    }

    std::uint64_t period() const { return window_.period(); }

  private:
    ProfileWindow window_;
    double pct_;
    bool edges_;
};

/// The value area of the last `period` bars over `bins` price bins holding `value_area_pct` of their
/// volume, reported at the area's outer bin edges.
class ValueArea {
  public:
    static constexpr std::array<const char*, 3> outputs = RollingValueArea::outputs;

    static Expected<ValueArea> make(std::uint64_t period, std::uint64_t bins, double value_area_pct) {
        if (auto err = check_profile_lengths(period, bins)) return *err;
        if (!value_area_pct_valid(value_area_pct)) return IndicatorError::invalid_period(kValueAreaPctText);
        return ValueArea(period, bins, value_area_pct);
    }

    std::optional<std::array<double, 3>> update(const Bar& bar) { return area_.update(bar); }

    std::uint64_t warmup_period() const { return area_.period(); }

  private:
    ValueArea(std::uint64_t period, std::uint64_t bins, double pct)
        : area_(period, bins, pct, /*edges=*/true) {}

    RollingValueArea area_;
};

}  // namespace tolvane
