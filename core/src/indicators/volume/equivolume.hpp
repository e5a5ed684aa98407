// Equivolume: each bar's range beside its volume relative to the average volume.
#pragma once

#include "indicators/volume/relative_volume.hpp"

namespace tolvane {

struct RangeHeight {
    static constexpr const char* kName = "height";
    double operator()(const Bar& bar) const { return bar.high - bar.low; }
};

using Equivolume = RelativeVolume<RangeHeight>;

}  // namespace tolvane
