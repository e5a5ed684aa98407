// Cycle and spectral filters: the members that the generic property suite runs over.
#include "properties/members.hpp"

namespace tolvane::test {

// Members are added here as the family is built.
std::span<const Member> cycles_members() {
    // Static storage keeps the array alive after the call, so the span returned below stays valid
    // for the whole run. Each entry gives a name, its parameters, a count, any output names (only
    // HtPhasor and Mama name two), and a last list. That last list has one entry per parameter,
    // with kSmallestPositive beside each fractional parameter such as 0.3 or 0.05.
    static const Member members[] = {
        {"AdaptiveCycle", {}, 50, {}, {}},
        {"AutocorrelationPeriodogram", {10, 48}, 51, {}, {4, 11}},
        {"BandpassFilter", {20, 0.3}, 1, {}, {1, kSmallestPositive}},
        {"CenterOfGravity", {10}, 10, {}, {1}},
        {"CyberneticCycle", {20}, 1, {}, {1}},
        {"Decycler", {10}, 1, {}, {1}},
        {"DecyclerOscillator", {10, 20}, 1, {}, {1, 2}},
        {"EhlersStochastic", {20}, 20, {}, {1}},
        {"EmpiricalModeDecomposition", {20, 0.5}, 10, {}, {1, kSmallestPositive}},
        {"EvenBetterSinewave", {40, 10}, 3, {}, {1, 1}},
        {"Fama", {0.5, 0.05}, 33, {}, {kSmallestPositive, kSmallestPositive}},
        {"HighpassFilter", {10}, 1, {}, {1}},
        {"HilbertDominantCycle", {}, 50, {}, {}},
        {"HtDcPhase", {}, 50, {}, {}},
        {"HtPhasor", {}, 19, {"inphase", "quadrature"}, {}},
        {"HtTrendMode", {}, 50, {}, {}},
        {"InstantaneousTrendline", {20}, 1, {}, {1}},
        {"Mama", {0.5, 0.05}, 33, {"mama", "fama"}, {kSmallestPositive, kSmallestPositive}},
        {"Reflex", {20}, 21, {}, {1}},
        {"RoofingFilter", {10, 48}, 1, {}, {1, 2}},
        {"SineWave", {}, 50, {}, {}},
        {"SuperSmoother", {10}, 1, {}, {1}},
        {"Trendflex", {20}, 21, {}, {1}},
        {"UniversalOscillator", {20}, 3, {}, {1}},
    };
    // The array converts to a span over all 24 entries, and no copy is made.
    return members;
}

}  // namespace tolvane::test
