// Wilder's smoothed sum of the positive directional movement over period n, not divided by the true range.
#pragma once

#include "indicators/trend/directional_movement.hpp"

namespace tolvane {

inline double plus_dm_of(const DirectionalMovement::Sums& s) {
    return s.plus_dm;
}

/// Wilder's smoothed sum of the positive directional movement over period n, not divided by the true range.
using PlusDm = DirectionalMovementValue<plus_dm_of>;

}  // namespace tolvane
