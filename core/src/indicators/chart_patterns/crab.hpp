// Crab: the harmonic pattern whose legs have the ratios AB/XA in [0.382, 0.618], BC/AB in [0.382, 0.886],
// CD/BC in [2.24, 3.618] and AD/XA in [1.55, 1.65].
#pragma once

#include "indicators/chart_patterns/harmonic_ratios.hpp"
#include "indicators/chart_patterns/swing_tracker.hpp"

namespace tolvane {

/// On the bar that confirms D: +1 when the last five swings X, A, B, C, D have Crab's ratios and D is
/// a low, -1 when D is a high; 0 on any other bar once five swings are held.
using Crab =
    SwingPattern<XabcdRule<HarmonicRatios{{0.382, 0.618}, {0.382, 0.886}, {2.24, 3.618}, {1.55, 1.65}}>>;

}  // namespace tolvane
