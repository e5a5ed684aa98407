// Performance and risk ratios: the members that the generic property suite runs over.
#include "properties/members.hpp"

namespace tolvane::test {

// Returns a read-only span over one function-local table, so every call sees the same 25 entries
// and nothing is copied out.
std::span<const Member> risk_members() {
    // Static storage keeps this array alive after the function returns, and it is initialized
    // once, on the first call. A name may appear more than once, as TailRatio does with 20 and 50,
    // and each row stays a separate entry.
    static const Member members[] = {
        {"SharpeRatio", {20, 0.0}, 20, {}, {2, 0.0}},
        {"M2Measure", {20, 0.0, 0.02}, 20, {}, {2, 0.0, 0.0}},
        {"MaxDrawdown", {20}, 20, {}, {1}},
        {"ProfitFactor", {20}, 20, {}, {1}},
        {"WinRate", {20}, 20, {}, {1}},
        {"PainIndex", {20}, 20, {}, {1}},
        {"OmegaRatio", {20, 0.0}, 20, {}, {1, 0.0}},
        {"GainLossRatio", {20}, 20, {}, {1}},
        {"KellyCriterion", {20}, 20, {}, {1}},
        {"TailRatio", {20}, 20, {}, {2}},
        // Above 20 values the sort switches from insertion to the general sort.
        {"TailRatio", {50}, 50, {}, {2}},
        {"CommonSenseRatio", {20}, 20, {}, {2}},
        {"ValueAtRisk", {20, 0.95}, 20, {}, {2, 0.5}},
        {"ConditionalValueAtRisk", {20, 0.95}, 20, {}, {2, 0.5}},
        {"SortinoRatio", {20, 0.0}, 20, {}, {2, 0.0}},
        {"UpsidePotentialRatio", {20, 0.0}, 20, {}, {2, 0.0}},
        {"KRatio", {20}, 20, {}, {3}},
        {"CalmarRatio", {20}, 20, {}, {2}},
        {"SterlingRatio", {20}, 20, {}, {2}},
        {"BurkeRatio", {20}, 20, {}, {2}},
        {"MartinRatio", {20}, 20, {}, {2}},
        {"AverageDrawdown", {20}, 20, {}, {1}},
        {"RecoveryFactor", {}, 1, {}, {}},
        {"GainToPainRatio", {20}, 20, {}, {1}},
        {"Expectancy", {20}, 20, {}, {1}},
    };
    // The array converts to a span of its full length, so a row added above needs no other change
    // here.
    return members;
}

}  // namespace tolvane::test
