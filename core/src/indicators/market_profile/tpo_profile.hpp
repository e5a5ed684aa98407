// The rolling time-at-price (TPO) profile of the last bars, published by the price range it spans.
#pragma once

#include "indicators/market_profile/volume_profile.hpp"

namespace tolvane {

/// The TPO profile of the last `period` bars: each bar counts once in every bin it spans.
using TpoProfile = ProfileBounds<ProfileKind::Tpo>;

}  // namespace tolvane
