// Negative volume index: follows the close only on the bars whose volume fell.
#pragma once

#include "indicators/volume/volume_index.hpp"

namespace tolvane {

using Nvi = VolumeIndex<VolumeFell>;

}  // namespace tolvane
