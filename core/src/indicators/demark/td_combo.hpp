// TD Combo: the countdown of TD Sequential with a stricter countdown bar.
#pragma once

#include "indicators/demark/td_setup_countdown.hpp"

namespace tolvane {

/// The signed countdown, where a buy countdown bar also needs a close strictly below the previous
/// close and a low at or below the previous low (a sell bar the mirror).
using TdCombo = CountdownOnly<CountdownRule::Combo>;

}  // namespace tolvane
