// TD Sequential: the setup count, the countdown it starts and the countdown's direction.
#pragma once

#include "indicators/demark/td_setup_countdown.hpp"

namespace tolvane {

/// "setup" (+buy count or -sell count), "countdown" (signed by its direction) and "direction" (+1 buy,
/// -1 sell, 0 none) from bar max(lookbacks) + 1 on. A countdown counts closes at or below the low
/// (buy) or at or above the high (sell) `countdown_lookback` bars back, and is replaced only when an
/// opposite setup completes.
using TdSequential = SetupCountdown<CountdownRule::Sequential>;

}  // namespace tolvane
