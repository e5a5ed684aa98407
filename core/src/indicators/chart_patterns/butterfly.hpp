// Butterfly: the harmonic pattern whose legs have the ratios AB/XA in [0.74, 0.84], BC/AB in [0.382, 0.886],
// CD/BC in [1.618, 2.618] and AD/XA in [1.27, 1.618].
#pragma once

#include "indicators/chart_patterns/harmonic_ratios.hpp"
#include "indicators/chart_patterns/swing_tracker.hpp"

namespace tolvane {

/// On the bar that confirms D: +1 when the last five swings X, A, B, C, D have Butterfly's ratios and D is
/// a low, -1 when D is a high; 0 on any other bar once five swings are held.
using Butterfly =
    SwingPattern<XabcdRule<HarmonicRatios{{0.74, 0.84}, {0.382, 0.886}, {1.618, 2.618}, {1.27, 1.618}}>>;

}  // namespace tolvane
