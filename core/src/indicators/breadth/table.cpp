// Registry table: market-breadth indicators.
#include "registry_table.hpp"

// Each header is included directly before the row that registers its type. Rows with an empty list
// are the members whose `make()` takes no arguments. BreadthThrust and HighLowIndex are the only
// rows naming Param::Count, and they are the only members whose `make` takes a period, which
// `check_window_length` rejects when it is 0 or above MAX_PERIOD. Every member reads a
// CrossSection panel. Adding a breadth indicator means a header with `make` and `update(const
// CrossSection&)`, then an include and a row placed between this line and TOLVANE_TABLE_END.
TOLVANE_TABLE_BEGIN(breadth)

#include "indicators/breadth/absolute_breadth_index.hpp"
TOLVANE_ROW(breadth, entry<AbsoluteBreadthIndex>("AbsoluteBreadthIndex", {}))

#include "indicators/breadth/ad_volume_line.hpp"
TOLVANE_ROW(breadth, entry<AdVolumeLine>("AdVolumeLine", {}))

#include "indicators/breadth/advance_decline.hpp"
TOLVANE_ROW(breadth, entry<AdvanceDecline>("AdvanceDecline", {}))

#include "indicators/breadth/advance_decline_ratio.hpp"
TOLVANE_ROW(breadth, entry<AdvanceDeclineRatio>("AdvanceDeclineRatio", {}))

#include "indicators/breadth/breadth_thrust.hpp"
TOLVANE_ROW(breadth, entry<BreadthThrust>("BreadthThrust", {Param::Count}, {10}))

#include "indicators/breadth/bullish_percent_index.hpp"
TOLVANE_ROW(breadth, entry<BullishPercentIndex>("BullishPercentIndex", {}))

#include "indicators/breadth/cumulative_volume_index.hpp"
TOLVANE_ROW(breadth, entry<CumulativeVolumeIndex>("CumulativeVolumeIndex", {}))

#include "indicators/breadth/high_low_index.hpp"
TOLVANE_ROW(breadth, entry<HighLowIndex>("HighLowIndex", {Param::Count}, {10}))

#include "indicators/breadth/mcclellan_oscillator.hpp"
TOLVANE_ROW(breadth, entry<McClellanOscillator>("McClellanOscillator", {}))

#include "indicators/breadth/mcclellan_summation_index.hpp"
TOLVANE_ROW(breadth, entry<McClellanSummationIndex>("McClellanSummationIndex", {}))

#include "indicators/breadth/new_highs_new_lows.hpp"
TOLVANE_ROW(breadth, entry<NewHighsNewLows>("NewHighsNewLows", {}))

#include "indicators/breadth/percent_above_ma.hpp"
TOLVANE_ROW(breadth, entry<PercentAboveMa>("PercentAboveMa", {}))

#include "indicators/breadth/tick_index.hpp"
TOLVANE_ROW(breadth, entry<TickIndex>("TickIndex", {}))

#include "indicators/breadth/trin.hpp"
TOLVANE_ROW(breadth, entry<Trin>("Trin", {}))

#include "indicators/breadth/up_down_volume_ratio.hpp"
TOLVANE_ROW(breadth, entry<UpDownVolumeRatio>("UpDownVolumeRatio", {}))

TOLVANE_TABLE_END(breadth)
