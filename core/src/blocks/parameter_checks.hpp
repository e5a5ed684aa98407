// Parameter checks that many constructors share beside the window-length check.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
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

/// a + b, held at 2^64 - 1 instead of wrapping: warm-ups summed from lengths that have no upper
/// bound (the registry reads counts up to 2^64 - 1) must not wrap round to a few bars.
constexpr std::uint64_t saturating_add(std::uint64_t a, std::uint64_t b) {
    return a > std::numeric_limits<std::uint64_t>::max() - b ? std::numeric_limits<std::uint64_t>::max()
                                                             : a + b;
}

/// The window-length rule of the members that need a few values for their statistic to exist: `n`
/// below `least` fails with `InvalidPeriod` carrying the member's `text`; above MAX_PERIOD with the
/// bound's text.
inline std::optional<IndicatorError> check_period_at_least(std::uint64_t n, std::uint64_t least,
                                                           const char* text) {
    if (n < least) return IndicatorError::invalid_period(text);
    return check_bounded(n);
}

}  // namespace tolvane
