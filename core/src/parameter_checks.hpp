// Parameter checks that many constructors share beside the window-length check.
#pragma once

#include <cmath>
#include <optional>

#include "error.hpp"

namespace tolvane {

/// A band or stop multiplier must be finite and strictly positive; NaN, infinities, zero and
/// negatives fail with `MultiplierNotPositive`.
inline std::optional<IndicatorError> check_multiplier(double k) {
    if (std::isfinite(k) && k > 0.0) return std::nullopt;
    return IndicatorError::multiplier_not_positive();
}

}  // namespace tolvane
