// The constructor rule of the members built on a fast and a slow average.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/parameter_checks.hpp"
#include "error.hpp"

namespace tolvane {

/// In order: either length zero; fast not below slow (`order_text`); fast, then slow, bounded.
inline std::optional<IndicatorError> check_fast_slow(std::uint64_t fast, std::uint64_t slow,
                                                     const char* order_text) {
    if (auto err = check_both_non_zero(fast, slow)) return err;
    if (fast >= slow) return IndicatorError::invalid_period(order_text);
    if (auto err = check_bounded(fast)) return err;
    return check_bounded(slow);
}

}  // namespace tolvane
