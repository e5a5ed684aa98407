// TD Countdown: the signed countdown of TD Sequential alone.
#pragma once

#include "indicators/demark/td_setup_countdown.hpp"

namespace tolvane {

/// TD Sequential's "countdown": +buy count, -sell count, 0 before any setup completed.
using TdCountdown = CountdownOnly<CountdownRule::Sequential>;

}  // namespace tolvane
