// Update cost through the handle of the DeMark indicators, at typical parameters.
#include "indicator_bench.hpp"

namespace {

[[maybe_unused]] const bool registered = tolvane::bench::register_indicator_benchmarks({
    {"TdSetup", {4, 9}},
    {"TdSequential", {4, 9, 2, 13}},
    {"TdCountdown", {4, 9, 2, 13}},
    {"TdCombo", {4, 9, 2, 13}},
    {"TdLines", {4, 9}},
    {"TdRiskLevel", {4, 9}},
    {"TdDWave", {5}},
    {"TdDeMarker", {14}},
    {"TdPressure", {14}},
    {"TdRei", {8}},
    {"TdMovingAverage", {5, 13}},
    {"TdRangeProjection", {}},
    {"TdCamouflage", {}},
    {"TdClop", {}},
    {"TdClopwin", {}},
    {"TdDifferential", {}},
    {"TdOpen", {}},
    {"TdPropulsion", {}},
    {"TdTrap", {}},
});

}  // namespace
