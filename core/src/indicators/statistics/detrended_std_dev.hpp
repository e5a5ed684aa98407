// Standard deviation of the last n closes about their least-squares line against position.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/parameter_checks.hpp"
#include "error.hpp"
#include "indicators/statistics/detrended_residuals.hpp"

namespace tolvane {

/// sqrt(SSR / n) of the residuals about the window's fitted line.
class DetrendedStdDev {
  public:
    static Expected<DetrendedStdDev> make(std::uint64_t n) {
        if (auto err = check_period_at_least(n, 2, "detrended stddev needs period >= 2")) return *err;
        return DetrendedStdDev(n);
    }

    std::optional<double> update(double close) { return residuals_.update(close); }
    std::uint64_t warmup_period() const { return residuals_.length(); }

  private:
    explicit DetrendedStdDev(std::uint64_t n) : residuals_(n, static_cast<double>(n)) {}
    DetrendedResiduals residuals_;
};

}  // namespace tolvane
