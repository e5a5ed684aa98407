// Registry table: moving averages and price transforms.
#include "indicators/ema.hpp"
#include "indicators/sma.hpp"
#include "indicators/wma.hpp"
#include "registry_table.hpp"

namespace tolvane {

namespace {

// Rows are kept in name order, each giving the parameter kinds in the order the indicator takes
// them; price transforms such as AvgPrice take none, so their list is empty. Only Ema, Sma and Wma
// are bound to a type through entry<>, and every other row is made with pending() from its name
// and kinds alone.
constexpr RegistryRow kRows[] = {
    pending("AdaptiveLaguerreFilter", {Param::Count}),
    pending("Alma", {Param::Count, Param::Real, Param::Real}),
    pending("AvgPrice", {}),
    pending("Dema", {Param::Count}),
    pending("Ehma", {Param::Count}),
    entry<Ema>("Ema", {Param::Count}),
    pending("Evwma", {Param::Count}),
    pending("Frama", {Param::Count}),
    pending("GeneralizedDema", {Param::Count, Param::Real}),
    pending("GeometricMa", {Param::Count}),
    pending("Hma", {Param::Count}),
    pending("HoltWinters", {Param::Real, Param::Real}),
    pending("Jma", {Param::Count, Param::Real, Param::U32}),
    pending("Kama", {Param::Count, Param::Count, Param::Count}),
    pending("MaEnvelope", {Param::Count, Param::Real}),
    pending("McGinleyDynamic", {Param::Count}),
    pending("MedianMa", {Param::Count}),
    pending("MedianPrice", {}),
    pending("MidPoint", {Param::Count}),
    pending("MidPrice", {Param::Count}),
    pending("SineWeightedMa", {Param::Count}),
    entry<Sma>("Sma", {Param::Count}),
    pending("Smma", {Param::Count}),
    pending("T3", {Param::Count, Param::Real}),
    pending("Tema", {Param::Count}),
    pending("Trima", {Param::Count}),
    pending("TypicalPrice", {}),
    pending("Vidya", {Param::Count, Param::Count}),
    pending("Vwma", {Param::Count}),
    pending("WeightedClose", {}),
    entry<Wma>("Wma", {Param::Count}),
    pending("Zlema", {Param::Count}),
};

}  // namespace

// The span views kRows, a namespace-scope array with static storage duration, so a caller may keep
// it for the life of the program; no row is copied.
std::span<const RegistryRow> moving_average_rows() {
    return kRows;
}

}  // namespace tolvane
