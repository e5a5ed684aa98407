// The rule of the value-at-risk members' confidence level: strictly inside (0, 1).
#pragma once

#include <cmath>
#include <optional>

#include "error.hpp"

namespace tolvane {

inline std::optional<IndicatorError> check_confidence(double confidence) {
    if (!(std::isfinite(confidence) && confidence > 0.0 && confidence < 1.0)) {
        return IndicatorError::invalid_period("confidence must lie strictly between 0 and 1");
    }
    return std::nullopt;
}

}  // namespace tolvane
