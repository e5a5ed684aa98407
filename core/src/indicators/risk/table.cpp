// Registry table: performance and risk ratios.
#include "registry_table.hpp"

namespace tolvane {

namespace {

constexpr RegistryRow kRows[] = {
    pending("AverageDrawdown", {Param::Count}),
    pending("BurkeRatio", {Param::Count}),
    pending("CalmarRatio", {Param::Count}),
    pending("CommonSenseRatio", {Param::Count}),
    pending("ConditionalValueAtRisk", {Param::Count, Param::Real}),
    pending("Expectancy", {Param::Count}),
    pending("GainLossRatio", {Param::Count}),
    pending("GainToPainRatio", {Param::Count}),
    pending("KRatio", {Param::Count}),
    pending("KellyCriterion", {Param::Count}),
    pending("M2Measure", {Param::Count, Param::Real, Param::Real}),
    pending("MartinRatio", {Param::Count}),
    pending("MaxDrawdown", {Param::Count}),
    pending("OmegaRatio", {Param::Count, Param::Real}),
    pending("PainIndex", {Param::Count}),
    pending("ProfitFactor", {Param::Count}),
    pending("RecoveryFactor", {}),
    pending("SharpeRatio", {Param::Count, Param::Real}),
    pending("SortinoRatio", {Param::Count, Param::Real}),
    pending("SterlingRatio", {Param::Count}),
    pending("TailRatio", {Param::Count}),
    pending("UpsidePotentialRatio", {Param::Count, Param::Real}),
    pending("ValueAtRisk", {Param::Count, Param::Real}),
    pending("WinRate", {Param::Count}),
};

}  // namespace

std::span<const RegistryRow> risk_rows() {
    return kRows;
}

}  // namespace tolvane
