// Wilder's smoothed sum of the negative directional movement over period n, not divided by the true range.
#pragma once

#include "indicators/trend/directional_movement.hpp"

namespace tolvane {

inline double minus_dm_of(const DirectionalMovement::Sums& s) {
    return s.minus_dm;
}

/// Wilder's smoothed sum of the negative directional movement over period n, not divided by the true range.
using MinusDm = DirectionalMovementValue<minus_dm_of>;

}  // namespace tolvane
