// Positive volume index: follows the close only on the bars whose volume rose.
#pragma once

#include "indicators/volume/volume_index.hpp"

namespace tolvane {

using Pvi = VolumeIndex<VolumeRose>;

}  // namespace tolvane
