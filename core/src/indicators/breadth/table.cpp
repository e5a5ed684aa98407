// Registry table: market-breadth indicators.
#include "registry_table.hpp"

namespace tolvane {

namespace {

constexpr RegistryRow kRows[] = {
    pending("AbsoluteBreadthIndex", {}, 5),
    pending("AdVolumeLine", {}, 5),
    pending("AdvanceDecline", {}, 5),
    pending("AdvanceDeclineRatio", {}, 5),
    pending("BreadthThrust", {Param::Count}, 5),
    pending("BullishPercentIndex", {}, 5),
    pending("CumulativeVolumeIndex", {}, 5),
    pending("HighLowIndex", {Param::Count}, 5),
    pending("McClellanOscillator", {}, 5),
    pending("McClellanSummationIndex", {}, 5),
    pending("NewHighsNewLows", {}, 5),
    pending("PercentAboveMa", {}, 5),
    pending("TickIndex", {}, 5),
    pending("Trin", {}, 5),
    pending("UpDownVolumeRatio", {}, 5),
};

}  // namespace

std::span<const RegistryRow> breadth_rows() {
    return kRows;
}

}  // namespace tolvane
