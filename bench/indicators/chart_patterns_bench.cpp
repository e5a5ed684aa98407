// Update cost through the handle of the chart, harmonic and Fibonacci patterns and pivots family, at
// typical parameters.
#include "indicator_bench.hpp"

namespace {

[[maybe_unused]] const bool registered = tolvane::bench::register_indicator_benchmarks({
    {"ClassicPivots", {}},
    {"FibonacciPivots", {}},
    {"Camarilla", {}},
    {"WoodiePivots", {}},
    {"DemarkPivots", {}},
    {"CentralPivotRange", {}},
    {"FibRetracement", {}},
    {"AutoFib", {}},
    {"GoldenPocket", {}},
    {"FibExtension", {}},
    {"FibProjection", {}},
    {"FibChannel", {}},
    {"FibFan", {}},
    {"FibArcs", {}},
    {"FibTimeZones", {}},
    {"FibConfluence", {}},
    {"DoubleTopBottom", {}},
    {"TripleTopBottom", {}},
    {"HeadAndShoulders", {}},
    {"CupAndHandle", {}},
    {"FlagPennant", {}},
    {"RectangleRange", {}},
    {"Triangle", {}},
    {"Wedge", {}},
    {"Gartley", {}},
    {"Bat", {}},
    {"Butterfly", {}},
    {"Crab", {}},
    {"Shark", {}},
    {"Cypher", {}},
    {"Abcd", {}},
    {"ThreeDrives", {}},
    {"AndrewsPitchfork", {5}},
    {"AndrewsPitchfork", {50}},
    {"MurreyMathLines", {64}},
    {"MurreyMathLines", {256}},
    {"DumplingTop", {20}},
    {"DumplingTop", {200}},
    {"FryPanBottom", {20}},
    {"TowerTopBottom", {}},
});

}  // namespace
