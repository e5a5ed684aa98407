// Inertia (Dorsey): the regression line of the relative vigour index.
#pragma once

#include <cstdint>
#include <optional>

#include "error.hpp"
#include "indicators/momentum/recent_fit.hpp"
#include "indicators/momentum/rvi.hpp"
#include "inputs.hpp"

namespace tolvane {

/// Every value of `Rvi`(rvi_period) (a repeated one included) enters a window of regression_period;
/// the value is the least-squares line of that window at its newest point.
class Inertia {
  public:
    static Expected<Inertia> make(std::uint64_t rvi_period, std::uint64_t regression_period) {
        if (auto err = check_window_length(rvi_period)) return *err;
        if (auto err = check_window_length(regression_period)) return *err;
        return Inertia(rvi_period, regression_period);
    }

    std::optional<double> update(const Bar& bar) {
        const auto rvi = rvi_.update(bar);
        if (!rvi) return std::nullopt;
        const auto line = fit_.push(*rvi);
        if (!line) return std::nullopt;
        return line->newest;
    }

    std::uint64_t warmup_period() const { return rvi_.warmup_period() + fit_.length() - 1; }

  private:
    Inertia(std::uint64_t rvi_period, std::uint64_t regression_period)
        : rvi_(rvi_period), fit_(regression_period) {}
    Rvi rvi_;
    RecentFit fit_;
};

}  // namespace tolvane
