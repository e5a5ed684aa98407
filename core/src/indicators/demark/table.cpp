// Registry table: demark indicators.
#include "registry_table.hpp"

TOLVANE_TABLE_BEGIN(demark)

TOLVANE_ROW(demark, pending("TdCamouflage", {}))
TOLVANE_ROW(demark, pending("TdClop", {}))
TOLVANE_ROW(demark, pending("TdClopwin", {}))
TOLVANE_ROW(demark, pending("TdCombo", {Param::Count, Param::Count, Param::Count, Param::Count}))
TOLVANE_ROW(demark, pending("TdCountdown", {Param::Count, Param::Count, Param::Count, Param::Count}))
TOLVANE_ROW(demark, pending("TdDWave", {Param::Count}))
TOLVANE_ROW(demark, pending("TdDeMarker", {Param::Count}))
TOLVANE_ROW(demark, pending("TdDifferential", {}))
TOLVANE_ROW(demark, pending("TdLines", {Param::Count, Param::Count}))
TOLVANE_ROW(demark, pending("TdMovingAverage", {Param::Count, Param::Count}))
TOLVANE_ROW(demark, pending("TdOpen", {}))
TOLVANE_ROW(demark, pending("TdPressure", {Param::Count}))
TOLVANE_ROW(demark, pending("TdPropulsion", {}))
TOLVANE_ROW(demark, pending("TdRangeProjection", {}))
TOLVANE_ROW(demark, pending("TdRei", {Param::Count}))
TOLVANE_ROW(demark, pending("TdRiskLevel", {Param::Count, Param::Count}))
TOLVANE_ROW(demark, pending("TdSequential", {Param::Count, Param::Count, Param::Count, Param::Count}))
TOLVANE_ROW(demark, pending("TdSetup", {Param::Count, Param::Count}))
TOLVANE_ROW(demark, pending("TdTrap", {}))

TOLVANE_TABLE_END(demark)
