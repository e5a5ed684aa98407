// Constructor checks shared by the family: every length non-zero first, then the ordering rule of a
// fast and slow pair, then the upper bounds in position order.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>

#include "blocks/parameter_checks.hpp"
#include "error.hpp"

namespace tolvane {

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

/// A fast and slow pair: zero lengths, then fast < slow (else `InvalidPeriod` with the member's own
/// text), then the upper bounds.
inline std::optional<IndicatorError> check_fast_slow(std::uint64_t fast, std::uint64_t slow,
                                                     const char* order_text) {
    if (auto err = check_non_zero({fast, slow})) return err;
    if (fast >= slow) return IndicatorError::invalid_period(order_text);
    return check_all_bounded({fast, slow});
}

}  // namespace tolvane
