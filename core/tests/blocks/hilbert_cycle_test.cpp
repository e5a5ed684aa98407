// The stages of the Hilbert pipeline: the seven-value window, and the phasor stage with a band factor
// chosen by its owner.
#include <gtest/gtest.h>

#include "blocks/hilbert_cycle.hpp"

namespace tolvane {
namespace {

TEST(Last7, HoldsTheLastSevenNewestFirst) {
    Last7 w;
    for (int i = 1; i <= 9; ++i) {
        w.push(i);
        EXPECT_EQ(w.full(), i >= 7);
    }
    EXPECT_EQ(w.size(), 7);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(w.back(i), 9 - i);
    // HT weighs the newest, 2, 4 and 6 back: 0.0962 * 9 + 0.5769 * 7 - 0.5769 * 5 - 0.0962 * 3.
    EXPECT_NEAR(hilbert_of(w), 0.0962 * 6 + 0.5769 * 2, 1e-15);
}

// On the ramp x = t the smooth is t - 1, and the detrender k (0.0962 (t - 1) + 0.5769 (t - 2) -
// 0.5769 (t - 4) - 0.0962 (t - 6)) = 1.6348 k is constant (with the smooth values at the lags it
// would be 1.731 k): I1 is that constant and Q1, the transform of a constant, is 0. Both come from the
// 13th close, the 7th detrender value.
TEST(HilbertPhasorStage, RampGivesAConstantInPhaseAndNoQuadrature) {
    for (const double k : {1.0, 2.5}) {
        HilbertPhasorStage stage;
        for (int t = 1; t <= 20; ++t) {
            const bool ready = stage.next(t, k);
            EXPECT_EQ(ready, t >= 13) << t;
            EXPECT_EQ(stage.has_smooth, t >= 4) << t;
            if (stage.has_smooth) {
                EXPECT_NEAR(stage.smooth, t - 1.0, 1e-12) << t;
            }
            if (!ready) continue;
            EXPECT_NEAR(stage.i1, 1.6348 * k, 1e-12) << t;
            EXPECT_NEAR(stage.q1, 0.0, 1e-12) << t;
        }
    }
}

}  // namespace
}  // namespace tolvane
