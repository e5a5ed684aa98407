// DX: |+DI - -DI| * 100 / (+DI + -DI) over Wilder sums of period n, 0 when both indices are 0.
#pragma once

#include "indicators/trend/directional_movement.hpp"

namespace tolvane {

inline double dx_of(const DirectionalMovement::Sums& s) {
    return directional_index(directional_indices(s));
}

/// DX: |+DI - -DI| * 100 / (+DI + -DI) over Wilder sums of period n, 0 when both indices are 0.
using Dx = DirectionalMovementValue<dx_of>;

}  // namespace tolvane
