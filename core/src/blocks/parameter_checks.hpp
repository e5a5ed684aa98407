// Parameter checks that many constructors share beside the window-length check.
#pragma once

#include <cmath>
#include <cstdint>
#include <initializer_list>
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

/// `PeriodZero` for the first zero length, else nothing.
inline std::optional<IndicatorError> check_non_zero(std::initializer_list<std::uint64_t> lengths) {
    for (std::uint64_t n : lengths)
        if (n == 0) return IndicatorError::period_zero();
    return std::nullopt;
}

/// The `MAX_PERIOD` error for the first length above it, else nothing.
inline std::optional<IndicatorError> check_all_bounded(std::initializer_list<std::uint64_t> lengths) {
    for (std::uint64_t n : lengths)
        if (auto err = check_bounded(n)) return err;
    return std::nullopt;
}

/// Window lengths without other rules: all zero checks, then all upper bounds, in position order.
inline std::optional<IndicatorError> check_lengths(std::initializer_list<std::uint64_t> lengths) {
    if (auto err = check_non_zero(lengths)) return err;
    return check_all_bounded(lengths);
}

/// A fast and slow pair: either length zero, then fast < slow (else `InvalidPeriod` with the member's
/// own text), then the upper bounds of fast and slow in that order.
inline std::optional<IndicatorError> check_fast_slow(std::uint64_t fast, std::uint64_t slow,
                                                     const char* order_text) {
    if (auto err = check_non_zero({fast, slow})) return err;
    if (fast >= slow) return IndicatorError::invalid_period(order_text);
    return check_all_bounded({fast, slow});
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
