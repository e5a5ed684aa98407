// Standard error bands: the regression line at the newest close -+ a multiple of sqrt(SSR / (n - 2)).
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "blocks/parameter_checks.hpp"
#include "error.hpp"
#include "indicator.hpp"
#include "indicators/volatility/regression_bands_core.hpp"

namespace tolvane {

/// `upper`, `middle`, `lower`: the regression line -+ multiplier * sqrt(SSR / (n - 2)).
class StandardErrorBands {
  public:
    static constexpr std::array<const char*, 3> outputs = kBandOutputs;

    static Expected<StandardErrorBands> make(std::uint64_t n, double multiplier) {
        if (n < 3) return IndicatorError::invalid_period("standard error bands need period >= 3");
        if (auto err = check_window_length(n)) return *err;
        if (auto err = check_multiplier(multiplier)) return *err;
        return StandardErrorBands(n, multiplier);
    }

    std::optional<std::array<double, 3>> update(double close) { return core_.update(close); }
    std::uint64_t warmup_period() const { return core_.length(); }

  private:
    StandardErrorBands(std::uint64_t n, double multiplier)
        : core_(n, multiplier, static_cast<double>(n) - 2.0) {}
    RegressionBandsCore core_;
};

}  // namespace tolvane
