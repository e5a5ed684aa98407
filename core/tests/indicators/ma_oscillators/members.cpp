// Moving-average oscillators: the members that the generic property suite runs over.
#include "properties/members.hpp"

namespace tolvane::test {

std::span<const Member> ma_oscillators_members() {
    static const Member members[] = {
        {"AcceleratorOscillator", {5, 34, 5}, 38, {}, {1, 2, 1}},
        {"Apo", {12, 26}, 26, {}, {1, 2}},
        {"AwesomeOscillator", {5, 34}, 34, {}, {1, 2}},
        {"AwesomeOscillatorHistogram", {5, 34, 1}, 35, {}, {1, 2, 1}},
        // The longer of the two ROCs sets the warm-up, in either position.
        {"Coppock", {14, 11, 10}, 24, {}, {1, 1, 1}},
        {"Coppock", {11, 14, 10}, 24, {}, {1, 1, 1}},
        {"DerivativeOscillator", {14, 5, 3, 9}, 29, {}, {1, 1, 1, 1}},
        // The buffer is n closes, or n/2 + 2 for the shortest lengths.
        {"Dpo", {20}, 20, {}, {1}},
        {"Dpo", {2}, 3, {}, {1}},
        // Whichever of the average and the MACD comes last, one close more.
        {"ElderImpulse", {13, 12, 26, 9}, 35, {}, {1, 1, 2, 1}},
        {"ElderImpulse", {50, 12, 26, 9}, 51, {}, {1, 1, 2, 1}},
        {"ElderRay", {13}, 13, {"bull_power", "bear_power"}, {1}},
        {"Kst", {10, 15, 20, 30, 10, 10, 10, 15, 9}, 53, {"kst", "signal"}, {1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"Kst", {30, 15, 20, 10, 20, 10, 10, 10, 9}, 58, {"kst", "signal"}, {1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"MacdFix", {9}, 34, {"macd", "signal", "histogram"}, {1}},
        {"MacdHistogram", {12, 26, 9}, 34, {}, {1, 2, 1}},
        {"MacdIndicator", {12, 26, 9}, 34, {"macd", "signal", "histogram"}, {1, 2, 1}},
        {"Pmo", {35, 20}, 2, {}, {2, 2}},
        {"Ppo", {12, 26}, 26, {}, {1, 2}},
        {"PpoHistogram", {12, 26, 9}, 34, {}, {1, 2, 1}},
        {"Qqe", {14, 5, 4.236}, 72, {"rsi_ma", "trailing_line"}, {1, 1, kSmallestPositive}},
        {"Stc", {23, 50, 10, 0.5}, 68, {}, {1, 2, 1, kSmallestPositive}},
        {"Trix", {15}, 44, {}, {1}},
        {"Tsi", {25, 13}, 38, {}, {1, 1}},
        {"WaveTrend", {10, 21, 4}, 42, {"wt1", "wt2"}, {1, 1, 1}},
        // Each zero-lag average waits (n - 1)/2 closes more, rounded down: odd and even lengths.
        {"ZeroLagMacd", {12, 26, 9}, 50, {"macd", "signal", "histogram"}, {1, 2, 1}},
        {"ZeroLagMacd", {4, 10, 6}, 21, {"macd", "signal", "histogram"}, {1, 2, 1}},
    };
    return members;
}

}  // namespace tolvane::test
