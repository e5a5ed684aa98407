// The window-length rule of the members that need a few values for their statistic to exist: a
// smallest length with the member's own text, then the MAX_PERIOD bound.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/parameter_checks.hpp"
#include "error.hpp"

namespace tolvane {

/// `n` below `least` fails with `InvalidPeriod` carrying `text`; above MAX_PERIOD with the bound's text.
inline std::optional<IndicatorError> check_period_at_least(std::uint64_t n, std::uint64_t least,
                                                           const char* text) {
    if (n < least) return IndicatorError::invalid_period(text);
    return check_bounded(n);
}

}  // namespace tolvane
