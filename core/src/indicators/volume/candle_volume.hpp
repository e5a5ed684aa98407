// Candle volume: each bar's signed body beside its volume relative to the average volume.
#pragma once

#include "indicators/volume/relative_volume.hpp"

namespace tolvane {

struct SignedBody {
    static constexpr const char* kName = "body";
    double operator()(const Bar& bar) const { return bar.close - bar.open; }
};

using CandleVolume = RelativeVolume<SignedBody>;

}  // namespace tolvane
