// Registry table: market profile and trading days.
#include "registry_table.hpp"

namespace tolvane {

namespace {

constexpr RegistryRow kRows[] = {
    pending("CompositeProfile", {Param::Count, Param::Count, Param::Real}),
    pending("HighLowVolumeNodes", {Param::Count, Param::Count}),
    pending("InitialBalance", {Param::Count}),
    pending("NakedPoc", {Param::Count, Param::Count}),
    pending("OpeningRange", {Param::Count}),
    pending("OvernightGap", {Param::I32}),
    pending("OvernightIntradayReturn", {Param::I32}),
    pending("ProfileShape", {Param::Count, Param::Count}),
    pending("SessionHighLow", {Param::I32}),
    pending("SessionRange", {Param::I32}),
    pending("SessionVwap", {Param::I32}),
    pending("SinglePrints", {Param::Count, Param::Count}),
    pending("TpoProfile", {Param::Count, Param::Count}),
    pending("TurnOfMonth", {Param::U32, Param::U32, Param::I32}),
    pending("ValueArea", {Param::Count, Param::Count, Param::Real}),
    pending("VolumeProfile", {Param::Count, Param::Count}),
};

}  // namespace

std::span<const RegistryRow> profile_rows() {
    return kRows;
}

}  // namespace tolvane
