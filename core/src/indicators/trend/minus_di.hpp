// -DI: 100 sum(-DM) / sum(TR) over Wilder sums of period n, 0 when the true-range sum is 0.
#pragma once

#include "indicators/trend/directional_movement.hpp"

namespace tolvane {

inline double minus_di_of(const DirectionalMovement::Sums& s) {
    return directional_indices(s).minus;
}

/// -DI: 100 sum(-DM) / sum(TR) over Wilder sums of period n, 0 when the true-range sum is 0.
using MinusDi = DirectionalMovementValue<minus_di_of>;

}  // namespace tolvane
