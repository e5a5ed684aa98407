// Shark: the harmonic pattern whose legs have the ratios AB/XA in [1.13, 1.618], BC/AB in [1.618, 2.24],
// CD/BC in [0.382, 0.886] and AD/XA in [0.886, 1.13].
#pragma once

#include "indicators/chart_patterns/harmonic_ratios.hpp"
#include "indicators/chart_patterns/swing_tracker.hpp"

namespace tolvane {

/// On the bar that confirms D: +1 when the last five swings X, A, B, C, D have Shark's ratios and D is
/// a low, -1 when D is a high; 0 on any other bar once five swings are held.
using Shark =
    SwingPattern<XabcdRule<HarmonicRatios{{1.13, 1.618}, {1.618, 2.24}, {0.382, 0.886}, {0.886, 1.13}}>>;

}  // namespace tolvane
