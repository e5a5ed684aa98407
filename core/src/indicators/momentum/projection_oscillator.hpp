// Projection oscillator (Widner): the close's place between the projection bands.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "error.hpp"
#include "indicators/volatility/projection_bands.hpp"
#include "inputs.hpp"

namespace tolvane {

/// (close - lower) * 100 / (upper - lower) with the `ProjectionBands`(n) of the bar, or 50 when the
/// bands coincide. The constructor rules are those of the bands.
class ProjectionOscillator {
  public:
    static Expected<ProjectionOscillator> make(std::uint64_t n) {
        auto bands = ProjectionBands::make(n);
        if (!bands) return bands.take_error();
        return ProjectionOscillator(std::move(*bands));
    }

    std::optional<double> update(const Bar& bar) {
        const auto b = bands_.update(bar);
        if (!b) return std::nullopt;
        const double upper = (*b)[0];
        const double lower = (*b)[2];
        if (upper == lower) return 50.0;
        return (bar.close - lower) * 100.0 / (upper - lower);
    }

    std::uint64_t warmup_period() const { return bands_.warmup_period(); }

  private:
    explicit ProjectionOscillator(ProjectionBands bands) : bands_(std::move(bands)) {}
    ProjectionBands bands_;
};

}  // namespace tolvane
