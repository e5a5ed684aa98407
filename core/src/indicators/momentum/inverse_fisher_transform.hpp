// Inverse Fisher transform of the scaled close.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "error.hpp"

namespace tolvane {

/// tanh(close * scale), a value in [-1, 1] at every close.
class InverseFisherTransform {
  public:
    static Expected<InverseFisherTransform> make(double scale) {
        if (!(std::isfinite(scale) && scale > 0.0))
            return IndicatorError::invalid_period("scale must be a positive finite number");
        return InverseFisherTransform(scale);
    }

    std::optional<double> update(double x) { return std::tanh(x * scale_); }

    std::uint64_t warmup_period() const { return 1; }

  private:
    explicit InverseFisherTransform(double scale) : scale_(scale) {}
    double scale_;
};

}  // namespace tolvane
