// Projection bands: the window's highs and lows carried to the newest bar along their regression slopes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>

#include "blocks/least_squares.hpp"
#include "blocks/numeric.hpp"
#include "blocks/window.hpp"
#include "error.hpp"
#include "indicator.hpp"
#include "inputs.hpp"

namespace tolvane {

/// `upper`, `middle`, `lower`: every high of the window carried forward to the newest bar along the
/// regression slope of the highs, the largest of them; the lows likewise along their own slope,
/// the smallest; the middle is their midpoint.
class ProjectionBands {
  public:
    static constexpr std::array<const char*, 3> outputs = kBandOutputs;

    static Expected<ProjectionBands> make(std::uint64_t n) {
        if (n < 2) return IndicatorError::invalid_period("projection bands need period >= 2");
        if (auto err = check_window_length(n)) return *err;
        return ProjectionBands(n);
    }

    std::optional<std::array<double, 3>> update(const Bar& bar) {
        highs_.push(bar.high);
        lows_.push(bar.low);
        if (!highs_.full()) return std::nullopt;
        const double slope_high = fit_.fit(highs_).slope;
        const double slope_low = fit_.fit(lows_).slope;
        double upper = -std::numeric_limits<double>::infinity();
        double lower = std::numeric_limits<double>::infinity();
        const std::size_t n = highs_.size();
        for (std::size_t i = 0; i < n; ++i) {
            const double ahead = static_cast<double>(n - 1 - i);
            upper = max_num(upper, highs_[i] + slope_high * ahead);
            lower = min_num(lower, lows_[i] + slope_low * ahead);
        }
        return std::array<double, 3>{upper, midpoint(upper, lower), lower};
    }

    std::uint64_t warmup_period() const { return highs_.capacity(); }

  private:
    explicit ProjectionBands(std::uint64_t n)
        : highs_(Window<double>::reserved(n)), lows_(Window<double>::reserved(n)), fit_(n) {}
    Window<double> highs_;
    Window<double> lows_;
    PositionFit fit_;
};

}  // namespace tolvane
