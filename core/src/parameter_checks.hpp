// Parameter checks that many constructors share beside the window-length check.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "error.hpp"

namespace tolvane {

/// A band or stop multiplier must be finite and strictly positive; NaN, infinities, zero and
/// negatives fail with `MultiplierNotPositive`.
inline std::optional<IndicatorError> check_multiplier(double k) {
    if (std::isfinite(k) && k > 0.0) return std::nullopt;
    return IndicatorError::multiplier_not_positive();
}

/// The check "either zero" of the two-period estimators: both lengths must be non-zero.
inline std::optional<IndicatorError> check_both_non_zero(std::uint64_t a, std::uint64_t b) {
    if (a == 0 || b == 0) return IndicatorError::period_zero();
    return std::nullopt;
}

/// The bound on window lengths, for the checks that come after other rules.
inline std::optional<IndicatorError> check_bounded(std::uint64_t n) {
    if (n > MAX_PERIOD)
        return IndicatorError::invalid_period(
            "period exceeds the maximum supported window length (see MAX_PERIOD)");
    return std::nullopt;
}

}  // namespace tolvane
