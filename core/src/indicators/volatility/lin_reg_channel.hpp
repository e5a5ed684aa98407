// Linear regression channel: the regression line at the newest close -+ a multiple of sqrt(SSR / n).
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "blocks/parameter_checks.hpp"
#include "error.hpp"
#include "indicator.hpp"
#include "indicators/volatility/regression_bands_core.hpp"

namespace tolvane {

/// `upper`, `middle`, `lower`: the regression line at the newest close -+ multiplier * sqrt(SSR / n).
class LinRegChannel {
  public:
    static constexpr std::array<const char*, 3> outputs = kBandOutputs;

    static Expected<LinRegChannel> make(std::uint64_t n, double multiplier) {
        if (n < 2) return IndicatorError::invalid_period("linear regression channel needs period >= 2");
        if (auto err = check_window_length(n)) return *err;
        if (auto err = check_multiplier(multiplier)) return *err;
        return LinRegChannel(n, multiplier);
    }

    std::optional<std::array<double, 3>> update(double close) { return core_.update(close); }
    std::uint64_t warmup_period() const { return core_.length(); }

  private:
    LinRegChannel(std::uint64_t n, double multiplier) : core_(n, multiplier, static_cast<double>(n)) {}
    RegressionBandsCore core_;
};

}  // namespace tolvane
