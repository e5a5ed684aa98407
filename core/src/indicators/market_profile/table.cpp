// Registry table: market profile and trading days.
#include "registry_table.hpp"

TOLVANE_TABLE_BEGIN(market_profile)

TOLVANE_ROW(market_profile, pending("CompositeProfile", {Param::Count, Param::Count, Param::Real}))
TOLVANE_ROW(market_profile, pending("HighLowVolumeNodes", {Param::Count, Param::Count}))
TOLVANE_ROW(market_profile, pending("InitialBalance", {Param::Count}))
TOLVANE_ROW(market_profile, pending("NakedPoc", {Param::Count, Param::Count}))
TOLVANE_ROW(market_profile, pending("OpeningRange", {Param::Count}))
TOLVANE_ROW(market_profile, pending("OvernightGap", {Param::I32}))
TOLVANE_ROW(market_profile, pending("OvernightIntradayReturn", {Param::I32}))
TOLVANE_ROW(market_profile, pending("ProfileShape", {Param::Count, Param::Count}))
TOLVANE_ROW(market_profile, pending("SessionHighLow", {Param::I32}))
TOLVANE_ROW(market_profile, pending("SessionRange", {Param::I32}))
TOLVANE_ROW(market_profile, pending("SessionVwap", {Param::I32}))
TOLVANE_ROW(market_profile, pending("SinglePrints", {Param::Count, Param::Count}))
TOLVANE_ROW(market_profile, pending("TpoProfile", {Param::Count, Param::Count}))
TOLVANE_ROW(market_profile, pending("TurnOfMonth", {Param::U32, Param::U32, Param::I32}))
TOLVANE_ROW(market_profile, pending("ValueArea", {Param::Count, Param::Count, Param::Real}))
TOLVANE_ROW(market_profile, pending("VolumeProfile", {Param::Count, Param::Count}))

TOLVANE_TABLE_END(market_profile)
