// Force index: an EMA of the close's change times the volume.
#pragma once

#include "indicators/volume/smoothed_change.hpp"

namespace tolvane {

struct ForceTerm {
    /// (close - previous close) * volume.
    double operator()(const Bar& bar, double prev_close) const {
        return (bar.close - prev_close) * bar.volume;
    }
};

using ForceIndex = SmoothedChange<ForceTerm>;

}  // namespace tolvane
