// Registry table: chart, harmonic and fibonacci patterns and pivots.
#include "registry_table.hpp"

namespace tolvane {

namespace {

constexpr RegistryRow kRows[] = {
    pending("Abcd", {}),
    pending("AndrewsPitchfork", {Param::Count}),
    pending("AutoFib", {}),
    pending("Bat", {}),
    pending("Butterfly", {}),
    pending("Camarilla", {}),
    pending("CentralPivotRange", {}),
    pending("ClassicPivots", {}),
    pending("Crab", {}),
    pending("CupAndHandle", {}),
    pending("Cypher", {}),
    pending("DemarkPivots", {}),
    pending("DoubleTopBottom", {}),
    pending("DumplingTop", {Param::Count}),
    pending("FibArcs", {}),
    pending("FibChannel", {}),
    pending("FibConfluence", {}),
    pending("FibExtension", {}),
    pending("FibFan", {}),
    pending("FibProjection", {}),
    pending("FibRetracement", {}),
    pending("FibTimeZones", {}),
    pending("FibonacciPivots", {}),
    pending("FlagPennant", {}),
    pending("FryPanBottom", {Param::Count}),
    pending("Gartley", {}),
    pending("GoldenPocket", {}),
    pending("HeadAndShoulders", {}),
    pending("MurreyMathLines", {Param::Count}),
    pending("RectangleRange", {}),
    pending("Shark", {}),
    pending("ThreeDrives", {}),
    pending("TowerTopBottom", {}),
    pending("Triangle", {}),
    pending("TripleTopBottom", {}),
    pending("Wedge", {}),
    pending("WoodiePivots", {}),
};

}  // namespace

std::span<const RegistryRow> pattern_rows() {
    return kRows;
}

}  // namespace tolvane
