// Registry table: market profile and trading days.
#include "registry_table.hpp"

// Each row between this and TOLVANE_TABLE_END names a member, lists its parameter kinds in the
// order its make takes them and gives one default per parameter. The defaults pass make's checks:
// ValueArea's {20, 24, 0.7} is period 20 and bins 24, both nonzero for check_profile_lengths, and
// 0.7 inside (0, 1]; ProfileShape's bins 24 clears its bins >= 3 rule and gives thirds of 8 bins.
// Each I32 parameter is the offset_minutes given to TradingDayClock, and TurnOfMonth's {3, 2, 0}
// is first_days 3, last_days 2 and offset 0.
TOLVANE_TABLE_BEGIN(market_profile)

#include "indicators/market_profile/composite_profile.hpp"
TOLVANE_ROW(market_profile, entry<CompositeProfile>("CompositeProfile",
                                                    {Param::Count, Param::Count, Param::Real}, {20, 24, 0.7}))

#include "indicators/market_profile/high_low_volume_nodes.hpp"
TOLVANE_ROW(market_profile,
            entry<HighLowVolumeNodes>("HighLowVolumeNodes", {Param::Count, Param::Count}, {20, 24}))

#include "indicators/market_profile/initial_balance.hpp"
TOLVANE_ROW(market_profile, entry<InitialBalance>("InitialBalance", {Param::Count}, {30}))

#include "indicators/market_profile/naked_poc.hpp"
TOLVANE_ROW(market_profile, entry<NakedPoc>("NakedPoc", {Param::Count, Param::Count}, {20, 24}))

#include "indicators/market_profile/opening_range.hpp"
TOLVANE_ROW(market_profile, entry<OpeningRange>("OpeningRange", {Param::Count}, {30}))

#include "indicators/market_profile/overnight_gap.hpp"
TOLVANE_ROW(market_profile, entry<OvernightGap>("OvernightGap", {Param::I32}, {0}))

#include "indicators/market_profile/overnight_intraday_return.hpp"
TOLVANE_ROW(market_profile, entry<OvernightIntradayReturn>("OvernightIntradayReturn", {Param::I32}, {0}))

#include "indicators/market_profile/profile_shape.hpp"
TOLVANE_ROW(market_profile, entry<ProfileShape>("ProfileShape", {Param::Count, Param::Count}, {20, 24}))

#include "indicators/market_profile/session_high_low.hpp"
TOLVANE_ROW(market_profile, entry<SessionHighLow>("SessionHighLow", {Param::I32}, {0}))

#include "indicators/market_profile/session_range.hpp"
TOLVANE_ROW(market_profile, entry<SessionRange>("SessionRange", {Param::I32}, {0}))

#include "indicators/market_profile/session_vwap.hpp"
TOLVANE_ROW(market_profile, entry<SessionVwap>("SessionVwap", {Param::I32}, {0}))

#include "indicators/market_profile/single_prints.hpp"
TOLVANE_ROW(market_profile, entry<SinglePrints>("SinglePrints", {Param::Count, Param::Count}, {20, 24}))

#include "indicators/market_profile/tpo_profile.hpp"
TOLVANE_ROW(market_profile, entry<TpoProfile>("TpoProfile", {Param::Count, Param::Count}, {20, 24}))

#include "indicators/market_profile/turn_of_month.hpp"
TOLVANE_ROW(market_profile,
            entry<TurnOfMonth>("TurnOfMonth", {Param::U32, Param::U32, Param::I32}, {3, 2, 0}))

#include "indicators/market_profile/value_area.hpp"
TOLVANE_ROW(market_profile,
            entry<ValueArea>("ValueArea", {Param::Count, Param::Count, Param::Real}, {20, 24, 0.7}))

#include "indicators/market_profile/volume_profile.hpp"
TOLVANE_ROW(market_profile, entry<VolumeProfile>("VolumeProfile", {Param::Count, Param::Count}, {20, 24}))

TOLVANE_TABLE_END(market_profile)
