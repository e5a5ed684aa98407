// Demand index: an EMA of the close's relative change scaled by the volume and the relative range.
#pragma once

#include "indicators/volume/smoothed_change.hpp"

namespace tolvane {

struct DemandTerm {
    /// ((c - pc) / pc) * volume * (1 + (h - l) / pc), or 0 when the previous close is 0.
    double operator()(const Bar& bar, double pc) const {
        if (pc == 0.0) return 0.0;
        return ((bar.close - pc) / pc) * bar.volume * (1.0 + (bar.high - bar.low) / pc);
    }
};

using DemandIndex = SmoothedChange<DemandTerm>;

}  // namespace tolvane
