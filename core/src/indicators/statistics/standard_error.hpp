// Standard error of the least-squares line of the last n closes against position.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/parameter_checks.hpp"
#include "error.hpp"
#include "indicators/statistics/detrended_residuals.hpp"

namespace tolvane {

/// sqrt(SSR / (n - 2)) of the residuals about the window's fitted line.
class StandardError {
  public:
    static Expected<StandardError> make(std::uint64_t n) {
        if (auto err = check_period_at_least(n, 3, "standard error needs period >= 3")) return *err;
        return StandardError(n);
    }

    std::optional<double> update(double close) { return residuals_.update(close); }
    std::uint64_t warmup_period() const { return residuals_.length(); }

  private:
    explicit StandardError(std::uint64_t n) : residuals_(n, static_cast<double>(n) - 2.0) {}
    DetrendedResiduals residuals_;
};

}  // namespace tolvane
