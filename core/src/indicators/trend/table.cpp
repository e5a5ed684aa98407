// Registry table: trend, direction and trailing stops.
#include "registry_table.hpp"

namespace tolvane {

namespace {

constexpr RegistryRow kRows[] = {
    pending("Adx", {Param::Count}),
    pending("Adxr", {Param::Count}),
    pending("Alligator", {Param::Count, Param::Count, Param::Count}),
    pending("Aroon", {Param::Count}),
    pending("AroonOscillator", {Param::Count}),
    pending("AtrRatchet", {Param::Count, Param::Real, Param::Real}),
    pending("AtrTrailingStop", {Param::Count, Param::Real}),
    pending("ChandeKrollStop", {Param::Count, Param::Real, Param::Count}),
    pending("ChandelierExit", {Param::Count, Param::Real}),
    pending("ChoppinessIndex", {Param::Count}),
    pending("CorrelationTrendIndicator", {Param::Count}),
    pending("DonchianStop", {Param::Count}),
    pending("Dx", {Param::Count}),
    pending("ElderSafeZone", {Param::Count, Param::Real}),
    pending("GatorOscillator", {Param::Count, Param::Count, Param::Count}),
    pending("HiLoActivator", {Param::Count}),
    pending("KaseDevStop", {Param::Count, Param::Real}),
    pending("MinusDi", {Param::Count}),
    pending("MinusDm", {Param::Count}),
    pending("ModifiedMaStop", {Param::Count}),
    pending("Nrtr", {Param::Real}),
    pending("PercentageTrailingStop", {Param::Real}),
    pending("PivotReversal", {Param::Count, Param::Count}),
    pending("PlusDi", {Param::Count}),
    pending("PlusDm", {Param::Count}),
    pending("PolarizedFractalEfficiency", {Param::Count, Param::Count}),
    pending("Psar", {Param::Real, Param::Real, Param::Real}),
    pending("RegimeLabel", {Param::Count, Param::Count}),
    pending("RenkoTrailingStop", {Param::Real}),
    pending("Rwi", {Param::Count}),
    pending("SarExt", {Param::Real, Param::Real, Param::Real, Param::Real, Param::Real, Param::Real,
                       Param::Real, Param::Real}),
    pending("StepTrailingStop", {Param::Real}),
    pending("SuperTrend", {Param::Count, Param::Real}),
    pending("ThreeLineBreak", {Param::Count}),
    pending("TimeBasedStop", {Param::Count}),
    pending("TrendLabel", {Param::Count}),
    pending("TrendStrengthIndex", {Param::Count}),
    pending("TtmTrend", {Param::Count}),
    pending("VerticalHorizontalFilter", {Param::Count}),
    pending("VoltyStop", {Param::Count, Param::Real}),
    pending("Vortex", {Param::Count}),
    pending("YoyoExit", {Param::Count, Param::Real}),
    pending("ZigZag", {Param::Real}),
};

}  // namespace

std::span<const RegistryRow> trend_rows() {
    return kRows;
}

}  // namespace tolvane
