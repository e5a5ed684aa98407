// Registry table: market profile and trading days.
#include "registry_table.hpp"

TOLVANE_TABLE_BEGIN(market_profile)

TOLVANE_ROW(market_profile, pending("CompositeProfile", {Param::Count, Param::Count, Param::Real}))

TOLVANE_ROW(market_profile, pending("HighLowVolumeNodes", {Param::Count, Param::Count}))

#include "indicators/market_profile/initial_balance.hpp"
TOLVANE_ROW(market_profile, entry<InitialBalance>("InitialBalance", {Param::Count}))

TOLVANE_ROW(market_profile, pending("NakedPoc", {Param::Count, Param::Count}))

#include "indicators/market_profile/opening_range.hpp"
TOLVANE_ROW(market_profile, entry<OpeningRange>("OpeningRange", {Param::Count}))

#include "indicators/market_profile/overnight_gap.hpp"
TOLVANE_ROW(market_profile, entry<OvernightGap>("OvernightGap", {Param::I32}))

#include "indicators/market_profile/overnight_intraday_return.hpp"
TOLVANE_ROW(market_profile, entry<OvernightIntradayReturn>("OvernightIntradayReturn", {Param::I32}))

TOLVANE_ROW(market_profile, pending("ProfileShape", {Param::Count, Param::Count}))

#include "indicators/market_profile/session_high_low.hpp"
TOLVANE_ROW(market_profile, entry<SessionHighLow>("SessionHighLow", {Param::I32}))

#include "indicators/market_profile/session_range.hpp"
TOLVANE_ROW(market_profile, entry<SessionRange>("SessionRange", {Param::I32}))

#include "indicators/market_profile/session_vwap.hpp"
TOLVANE_ROW(market_profile, entry<SessionVwap>("SessionVwap", {Param::I32}))

TOLVANE_ROW(market_profile, pending("SinglePrints", {Param::Count, Param::Count}))

TOLVANE_ROW(market_profile, pending("TpoProfile", {Param::Count, Param::Count}))

#include "indicators/market_profile/turn_of_month.hpp"
TOLVANE_ROW(market_profile, entry<TurnOfMonth>("TurnOfMonth", {Param::U32, Param::U32, Param::I32}))

TOLVANE_ROW(market_profile, pending("ValueArea", {Param::Count, Param::Count, Param::Real}))

TOLVANE_ROW(market_profile, pending("VolumeProfile", {Param::Count, Param::Count}))

TOLVANE_TABLE_END(market_profile)
