// PairedMoments against hand-computed values and against a plain two-pass computation over the
// window: the eviction order, the recentring that keeps large levels accurate, and the fallbacks of
// the slope and the correlation when a series does not vary.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <deque>
#include <random>
#include <utility>

#include "blocks/paired_moments.hpp"

namespace tolvane {
namespace {

// Population moments of the held pairs, two passes, in long double.
PairStatistics two_pass(const std::deque<std::pair<double, double>>& w) {
    const auto n = static_cast<long double>(w.size());
    long double sa = 0, sb = 0;
    for (const auto& [a, b] : w) {
        sa += a;
        sb += b;
    }
    const long double ma = sa / n, mb = sb / n;
    long double vaa = 0, vbb = 0, vab = 0;
    for (const auto& [a, b] : w) {
        vaa += (a - ma) * (a - ma);
        vbb += (b - mb) * (b - mb);
        vab += (a - ma) * (b - mb);
    }
    return {static_cast<double>(ma), static_cast<double>(mb), static_cast<double>(vaa / n),
            static_cast<double>(vbb / n), static_cast<double>(vab / n)};
}

TEST(PairedMoments, TwoPairsGiveTheHandComputedMoments) {
    PairedMoments m(2);
    m.push(1.0, 1.0);
    EXPECT_FALSE(m.full());
    m.push(3.0, 2.0);
    ASSERT_TRUE(m.full());
    const PairStatistics s = m.statistics();
    EXPECT_DOUBLE_EQ(s.mean_a, 2.0);
    EXPECT_DOUBLE_EQ(s.mean_b, 1.5);
    EXPECT_DOUBLE_EQ(s.var_a, 1.0);
    EXPECT_DOUBLE_EQ(s.var_b, 0.25);
    EXPECT_DOUBLE_EQ(s.cov, 0.5);
    EXPECT_DOUBLE_EQ(s.slope(), 2.0);
    EXPECT_DOUBLE_EQ(s.correlation(), 1.0);
    // The oldest pair leaves: (3, 2), (5, 1) move in opposite directions.
    m.push(5.0, 1.0);
    EXPECT_DOUBLE_EQ(m.statistics().cov, -0.5);
    EXPECT_DOUBLE_EQ(m.statistics().correlation(), -1.0);
}

TEST(PairedMoments, SlopeAndCorrelationFallBackToZeroWhenASeriesIsConstant) {
    PairedMoments m(3);
    for (double a : {1.0, 4.0, 2.0}) m.push(a, 7.0);
    EXPECT_EQ(m.statistics().var_b, 0.0);
    EXPECT_EQ(m.statistics().slope(), 0.0);
    EXPECT_EQ(m.statistics().correlation(), 0.0);
    PairedMoments flat_a(3);
    for (double b : {1.0, 4.0, 2.0}) flat_a.push(5.0, b);
    EXPECT_EQ(flat_a.statistics().slope(), 0.0);
    EXPECT_EQ(flat_a.statistics().correlation(), 0.0);
}

// Levels near 1e9 moving by about 1: without the recentring to the window means, the first pair's
// shift would drift away from the data and the variances would lose most of their digits.
TEST(PairedMoments, StaysAccurateOnLargeLevelsOverLongRuns) {
    for (std::size_t n : {2u, 7u, 50u}) {
        SCOPED_TRACE(n);
        std::mt19937_64 rng(42 + n);
        std::normal_distribution<double> step(0.0, 1.0);
        PairedMoments m(n);
        std::deque<std::pair<double, double>> held;
        double a = 1e9, b = -3e9;
        for (int i = 0; i < 5000; ++i) {
            a += step(rng) + 50.0;  // a trend carries the levels far from the first shift
            b += 0.5 * step(rng) - 20.0;
            m.push(a, b);
            held.emplace_back(a, b);
            if (held.size() > n) held.pop_front();
            if (!m.full()) continue;
            const PairStatistics got = m.statistics();
            const PairStatistics want = two_pass(held);
            ASSERT_NEAR(got.mean_a, want.mean_a, 1e-6) << i;
            ASSERT_NEAR(got.mean_b, want.mean_b, 1e-6) << i;
            ASSERT_NEAR(got.var_a, want.var_a, 1e-5 * (1.0 + want.var_a)) << i;
            ASSERT_NEAR(got.var_b, want.var_b, 1e-5 * (1.0 + want.var_b)) << i;
            ASSERT_NEAR(got.cov, want.cov, 1e-5 * (1.0 + std::fabs(want.cov))) << i;
        }
    }
}

}  // namespace
}  // namespace tolvane
