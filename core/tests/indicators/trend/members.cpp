// Trend, direction and trailing stops: the members that the generic property suite runs over.
#include "properties/members.hpp"

namespace tolvane::test {

namespace {

// Used as the lowest accepted value of a real parameter that must be above zero, such as a
// multiplier or an acceleration factor.
constexpr double kTiny = kSmallestPositive;
// Output names shared by the stops that publish both a level and a side: SuperTrend, AtrRatchet,
// KaseDevStop, ElderSafeZone, ModifiedMaStop and Nrtr.
const std::vector<std::string> kStop{"value", "direction"};

}  // namespace

// The array is a function-local static, built once on the first call, so the returned span stays
// valid for the rest of the program.
std::span<const Member> trend_members() {
    // Fields are the name, the parameters, the bar of the first value (Dx n + 1 = 15, Adx 2n = 28,
    // Adxr 3n - 1 = 41, ChandeKrollStop 10 + 9 - 1 = 18), the output names (empty for one output),
    // each parameter's lowest accepted value (KaseDevStop's period 2, SarExt's start and offset
    // 0), then options. Alligator appears in both period orders, and its first value still comes
    // at the largest period, 13.
    static const Member members[] = {
        {"Dx", {14}, 15, {}, {1}},
        {"PlusDi", {14}, 15, {}, {1}},
        {"MinusDi", {14}, 15, {}, {1}},
        {"PlusDm", {14}, 15, {}, {1}},
        {"MinusDm", {14}, 15, {}, {1}},
        {"Adx", {14}, 28, {"plus_di", "minus_di", "adx"}, {1}},
        {"Adxr", {14}, 41, {}, {1}},
        {"Aroon", {14}, 15, {"up", "down"}, {1}},
        {"AroonOscillator", {14}, 15, {}, {1}},
        {"Vortex", {14}, 15, {"plus", "minus"}, {1}},
        {"Psar", {0.02, 0.02, 0.2}, 2, {}, {kTiny, kTiny, kTiny}},
        {"SarExt",
         {0, 0, 0.02, 0.02, 0.2, 0.02, 0.02, 0.2},
         2,
         {},
         {0, 0, kTiny, kTiny, kTiny, kTiny, kTiny, kTiny}},
        // A negative start opens short, with an offset on every reversal.
        {"SarExt",
         {-120, 0.01, 0.02, 0.02, 0.2, 0.03, 0.01, 0.1},
         2,
         {},
         {0, 0, kTiny, kTiny, kTiny, kTiny, kTiny, kTiny}},
        {"SuperTrend", {10, 3}, 10, kStop, {1, kTiny}},
        {"AtrTrailingStop", {14, 3}, 14, {}, {1, kTiny}},
        {"ChandelierExit", {22, 3}, 22, {"long_stop", "short_stop"}, {1, kTiny}},
        {"ChandeKrollStop", {10, 1, 9}, 18, {"stop_long", "stop_short"}, {1, kTiny, 1}},
        {"YoyoExit", {14, 2}, 14, {}, {1, kTiny}},
        {"VoltyStop", {14, 2}, 14, {}, {1, kTiny}},
        {"AtrRatchet", {14, 2, 0.05}, 14, kStop, {1, kTiny, kTiny}},
        {"KaseDevStop", {10, 2}, 11, kStop, {2, kTiny}},
        {"ElderSafeZone", {10, 2}, 11, kStop, {1, kTiny}},
        {"ModifiedMaStop", {14}, 14, kStop, {1}},
        {"HiLoActivator", {3}, 4, {}, {1}},
        {"Nrtr", {2}, 1, kStop, {kTiny}},
        {"DonchianStop", {20}, 20, {"stop_long", "stop_short"}, {1}},
        {"PercentageTrailingStop", {5}, 1, {}, {kTiny}},
        {"StepTrailingStop", {1}, 1, {}, {kTiny}},
        {"RenkoTrailingStop", {2}, 1, {}, {kTiny}},
        {"TimeBasedStop", {20}, 1, {}, {1}},
        // Values only on the bars that confirm a swing.
        {"ZigZag",
         {0.02},
         2,
         {"swing", "direction"},
         {kTiny},
         {.first_value_waits_for_data = true, .values_only_on_events = true}},
        {"ThreeLineBreak", {3}, 2, {}, {1}},
        {"PivotReversal", {4, 2}, 7, {}, {1, 1}},
        {"Alligator", {13, 8, 5}, 13, {"jaw", "teeth", "lips"}, {1, 1, 1}},
        {"Alligator", {5, 8, 13}, 13, {"jaw", "teeth", "lips"}, {1, 1, 1}},
        {"GatorOscillator", {13, 8, 5}, 13, {"upper", "lower"}, {1, 1, 1}},
        {"ChoppinessIndex", {14}, 14, {}, {2}},
        {"VerticalHorizontalFilter", {28}, 29, {}, {1}},
        {"TrendStrengthIndex", {14}, 14, {}, {2}},
        {"CorrelationTrendIndicator", {20}, 20, {}, {2}},
        {"PolarizedFractalEfficiency", {10, 5}, 15, {}, {1, 1}},
        {"Rwi", {14}, 14, {"high", "low"}, {2}},
        {"TrendLabel", {20}, 20, {}, {2}},
        {"TrendLabel", {7}, 7, {}, {2}},
        {"TtmTrend", {6}, 6, {}, {1}},
        {"RegimeLabel", {20, 50}, 70, {}, {2, 2}, {.non_positive_close = NonPositiveClose::Rejected}},
    };
    // The static array converts to a span covering all its entries; adding a member needs no count
    // change.
    return members;
}

}  // namespace tolvane::test
