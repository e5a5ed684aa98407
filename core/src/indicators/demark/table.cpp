// Registry table: demark indicators.
#include "registry_table.hpp"

namespace tolvane {

namespace {

constexpr RegistryRow kRows[] = {
    pending("TdCamouflage", {}),
    pending("TdClop", {}),
    pending("TdClopwin", {}),
    pending("TdCombo", {Param::Count, Param::Count, Param::Count, Param::Count}),
    pending("TdCountdown", {Param::Count, Param::Count, Param::Count, Param::Count}),
    pending("TdDWave", {Param::Count}),
    pending("TdDeMarker", {Param::Count}),
    pending("TdDifferential", {}),
    pending("TdLines", {Param::Count, Param::Count}),
    pending("TdMovingAverage", {Param::Count, Param::Count}),
    pending("TdOpen", {}),
    pending("TdPressure", {Param::Count}),
    pending("TdPropulsion", {}),
    pending("TdRangeProjection", {}),
    pending("TdRei", {Param::Count}),
    pending("TdRiskLevel", {Param::Count, Param::Count}),
    pending("TdSequential", {Param::Count, Param::Count, Param::Count, Param::Count}),
    pending("TdSetup", {Param::Count, Param::Count}),
    pending("TdTrap", {}),
};

}  // namespace

std::span<const RegistryRow> demark_rows() {
    return kRows;
}

}  // namespace tolvane
