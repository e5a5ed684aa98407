// Momentum oscillators: the members that the generic property suite runs over.
#include "properties/members.hpp"

namespace tolvane::test {

// Returns a span over a function-local static array, so the table is built once on the first call
// and every span handed out refers to the same storage for the rest of the program.
std::span<const Member> momentum_members() {
    // Each entry gives a name, its parameters, the warm-up count the suite expects, and any output
    // names. A name may appear more than once to test other parameter sets, as ConnorsRsi and the
    // reordered UltimateOscillator lengths do. In ConnorsRsi {3, 2, 100}, the rank window of 100
    // sets the warm-up of 101.
    static const Member members[] = {
        {"AdaptiveCci", {14}, 14, {}, {2}},
        {"AdaptiveRsi", {14}, 15, {}, {1}},
        {"AnchoredRsi", {}, 2, {}, {}},
        {"BalanceOfPower", {}, 1, {}, {}},
        {"Cci", {20}, 20, {}, {1}},
        {"Cfo", {14}, 14, {}, {1}},
        {"Cmo", {14}, 15, {}, {1}},
        // The warm-up is the largest of three needs: the rank window's, then the streak RSI's and
        // the RSI's.
        {"ConnorsRsi", {3, 2, 100}, 101, {}, {1, 1, 1}},
        {"ConnorsRsi", {5, 8, 4}, 10, {}, {1, 1, 1}},
        {"ConnorsRsi", {14, 2, 5}, 15, {}, {1, 1, 1}},
        {"DisparityIndex", {14}, 14, {}, {1}},
        {"DynamicMomentumIndex", {14}, 31, {}, {1}},
        {"FisherRsi", {9}, 10, {}, {1}},
        {"FisherTransform", {10}, 10, {}, {1}},
        {"HeikinAshiOscillator", {10}, 10, {}, {1}},
        {"Inertia", {10, 14}, 23, {}, {1, 1}},
        {"IntradayMomentumIndex", {14}, 14, {}, {1}},
        {"InverseFisherTransform", {0.5}, 1, {}, {kSmallestPositive}},
        {"KasePermissionStochastic", {9, 3}, 13, {"fast", "slow"}, {1, 1}},
        {"LaguerreRsi", {0.5}, 1, {}, {0}},
        {"Mom", {10}, 11, {}, {1}},
        {"Pgo", {14}, 14, {}, {1}},
        {"ProjectionOscillator", {14}, 14, {}, {2}},
        {"Qstick", {8}, 8, {}, {1}},
        {"Rmi", {14, 5}, 19, {}, {1, 1}},
        {"Roc", {10}, 11, {}, {1}},
        {"Rocp", {10}, 11, {}, {1}},
        {"Rocr", {10}, 11, {}, {1}},
        {"Rocr100", {10}, 11, {}, {1}},
        {"Rsi", {14}, 15, {}, {1}},
        {"Rsx", {14}, 15, {}, {1}},
        {"Rvi", {10}, 10, {}, {1}},
        {"Smi", {10, 3, 3}, 14, {}, {1, 1, 1}},
        {"StochRsi", {14, 14}, 28, {}, {1, 1}},
        {"Stochastic", {14, 3}, 16, {"k", "d"}, {1, 1}},
        {"StochasticCci", {14}, 27, {}, {1}},
        {"Tii", {30, 15}, 44, {}, {1, 1}},
        {"TsfOscillator", {14}, 14, {}, {2}},
        // The longest of the three lengths sets the warm-up wherever it stands.
        {"UltimateOscillator", {7, 14, 28}, 29, {}, {1, 1, 1}},
        {"UltimateOscillator", {28, 7, 14}, 29, {}, {1, 1, 1}},
        {"VolumeRsi", {14}, 15, {}, {1}},
        {"WavePm", {14, 5}, 32, {}, {1, 1}},
        {"WilliamsR", {14}, 14, {}, {1}},
    };
    // The span's size is deduced from the array, so adding or removing an entry needs no other
    // change here.
    return members;
}

}  // namespace tolvane::test
