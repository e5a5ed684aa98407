// Registry table: volatility, bands and channels.
#include "registry_table.hpp"

namespace tolvane {

namespace {

// One row per volatility, band and channel indicator, 40 in all, listed in name order; every row
// is built through pending, and its Param list gives the kinds of the make arguments in order, as
// the last five rows show, such as YangZhangVolatility's {Count, Count} for n and
// periods_per_year, with HighLowRange and TrueRange taking none.
constexpr RegistryRow kRows[] = {
    pending("AccelerationBands", {Param::Count, Param::Real}),
    pending("Atr", {Param::Count}),
    pending("AtrBands", {Param::Count, Param::Real}),
    pending("AverageDailyRange", {Param::Count, Param::I32}),
    pending("BipowerVariation", {Param::Count}),
    pending("BollingerBands", {Param::Count, Param::Real}),
    pending("BollingerBandwidth", {Param::Count, Param::Real}),
    pending("BomarBands", {Param::Count, Param::Real}),
    pending("ChaikinVolatility", {Param::Count, Param::Count}),
    pending("Donchian", {Param::Count}),
    pending("DoubleBollinger", {Param::Count, Param::Real, Param::Real}),
    pending("EwmaVolatility", {Param::Real}),
    pending("FractalChaosBands", {Param::Count}),
    pending("Garch11", {Param::Real, Param::Real, Param::Real}),
    pending("GarmanKlassVolatility", {Param::Count, Param::Count}),
    pending("HighLowRange", {}),
    pending("HistoricalVolatility", {Param::Count, Param::Count}),
    pending("HurstChannel", {Param::Count, Param::Real}),
    pending("JumpIndicator", {Param::Count, Param::Real}),
    pending("Keltner", {Param::Count, Param::Count, Param::Real}),
    pending("LinRegChannel", {Param::Count, Param::Real}),
    pending("MassIndex", {Param::Count, Param::Count}),
    pending("MedianChannel", {Param::Count, Param::Real}),
    pending("Natr", {Param::Count}),
    pending("ParkinsonVolatility", {Param::Count, Param::Count}),
    pending("PercentB", {Param::Count, Param::Real}),
    pending("ProjectionBands", {Param::Count}),
    pending("QuartileBands", {Param::Count}),
    pending("RealizedVolatility", {Param::Count}),
    pending("RogersSatchellVolatility", {Param::Count, Param::Count}),
    pending("RviVolatility", {Param::Count}),
    pending("StandardErrorBands", {Param::Count, Param::Real}),
    pending("StarcBands", {Param::Count, Param::Count, Param::Real}),
    pending("TrueRange", {}),
    pending("TtmSqueeze", {Param::Count, Param::Real, Param::Real}),
    pending("UlcerIndex", {Param::Count}),
    pending("VolatilityCone", {Param::Count, Param::Count}),
    pending("VolatilityOfVolatility", {Param::Count, Param::Count}),
    pending("VolatilityRatio", {Param::Count}),
    pending("YangZhangVolatility", {Param::Count, Param::Count}),
};

}  // namespace

// Returns a view over kRows; since that array is constexpr at namespace scope it lives for the
// whole program, so the span never dangles and needs no copy.
std::span<const RegistryRow> volatility_rows() {
    // The array converts to a span of const rows whose size, 40, is taken from the array type.
    return kRows;
}

}  // namespace tolvane
