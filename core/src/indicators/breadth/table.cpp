// Registry table: market-breadth indicators.
#include "registry_table.hpp"

TOLVANE_TABLE_BEGIN(breadth)

TOLVANE_ROW(breadth, pending("AbsoluteBreadthIndex", {}, 5))
TOLVANE_ROW(breadth, pending("AdVolumeLine", {}, 5))
TOLVANE_ROW(breadth, pending("AdvanceDecline", {}, 5))
TOLVANE_ROW(breadth, pending("AdvanceDeclineRatio", {}, 5))
TOLVANE_ROW(breadth, pending("BreadthThrust", {Param::Count}, 5))
TOLVANE_ROW(breadth, pending("BullishPercentIndex", {}, 5))
TOLVANE_ROW(breadth, pending("CumulativeVolumeIndex", {}, 5))
TOLVANE_ROW(breadth, pending("HighLowIndex", {Param::Count}, 5))
TOLVANE_ROW(breadth, pending("McClellanOscillator", {}, 5))
TOLVANE_ROW(breadth, pending("McClellanSummationIndex", {}, 5))
TOLVANE_ROW(breadth, pending("NewHighsNewLows", {}, 5))
TOLVANE_ROW(breadth, pending("PercentAboveMa", {}, 5))
TOLVANE_ROW(breadth, pending("TickIndex", {}, 5))
TOLVANE_ROW(breadth, pending("Trin", {}, 5))
TOLVANE_ROW(breadth, pending("UpDownVolumeRatio", {}, 5))

TOLVANE_TABLE_END(breadth)
