// The shared building blocks against hand-computed values: window, running sums and their exact
// recomputation, scanned extremes and monotonic queues, the total order, quantiles and medians, the
// midpoint, the Ema and Wilder averages, and chains of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <vector>

#include "blocks/chain.hpp"
#include "blocks/extremes.hpp"
#include "blocks/numeric.hpp"
#include "blocks/quantile.hpp"
#include "blocks/running_sum.hpp"
#include "blocks/seeded_average.hpp"
#include "blocks/window.hpp"

namespace tolvane {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kMax = std::numeric_limits<double>::max();

std::vector<double> held(const Window<double>& w) {
    std::vector<double> out;
    w.for_each([&](double x) { out.push_back(x); });
    return out;
}

std::uint64_t bits(double x) {
    return std::bit_cast<std::uint64_t>(x);
}

// ---- Window ------------------------------------------------------------------------------------

TEST(Window, GrowsThenEvictsOldestFirst) {
    for (bool reserved : {false, true}) {
        Window<double> w = reserved ? Window<double>::reserved(3) : Window<double>(3);
        EXPECT_TRUE(w.empty());
        w.push(1);
        w.push(2);
        EXPECT_EQ(held(w), (std::vector<double>{1, 2}));
        EXPECT_FALSE(w.full());
        w.push(3);
        EXPECT_TRUE(w.full());
        w.push(4);
        w.push(5);
        EXPECT_EQ(held(w), (std::vector<double>{3, 4, 5}));
        EXPECT_EQ(w.size(), 3u);
        EXPECT_EQ(w.oldest(), 3);
        EXPECT_EQ(w.newest(), 5);
        EXPECT_EQ(w[0], 3);
        EXPECT_EQ(w[1], 4);
        EXPECT_EQ(w[2], 5);
    }
}

TEST(Window, BothFormsHoldTheSameValuesAtEveryStep) {
    Window<double> ring = Window<double>::reserved(7);
    Window<double> grown(7);
    for (int i = 0; i < 40; ++i) {
        ring.push(i * 1.5);
        grown.push(i * 1.5);
        ASSERT_EQ(held(ring), held(grown)) << "step " << i;
        ASSERT_EQ(ring.newest(), grown.newest());
        ASSERT_EQ(ring.oldest(), grown.oldest());
    }
}

TEST(Window, OfOneHoldsJustTheNewest) {
    Window<double> w(1);
    SortScratch scratch;
    for (double x : {5.0, -2.0, 7.5, 7.5, 0.0}) {
        w.push(x);
        EXPECT_EQ(w.size(), 1u);
        EXPECT_EQ(w.newest(), x);
        EXPECT_EQ(w.oldest(), x);
        EXPECT_EQ(window_max(w), x);
        EXPECT_EQ(window_min(w), x);
        EXPECT_EQ(scratch.quantile(w, 0.0), x);
        EXPECT_EQ(scratch.quantile(w, 0.25), x);
        EXPECT_EQ(scratch.quantile(w, 1.0), x);
        EXPECT_EQ(scratch.median(w), x);
    }
    MonotonicMax hi(1);
    MonotonicMin lo(1);
    for (double x : {5.0, -2.0, 7.5}) {
        hi.push(x);
        lo.push(x);
        EXPECT_EQ(hi.value(), x);
        EXPECT_EQ(lo.value(), x);
    }
}

// ---- Running sums ------------------------------------------------------------------------------

TEST(WindowSum, SmaRingOfThreeYieldsTwoThenThree) {
    WindowSum s = WindowSum::sma_ring(3);
    s.push(1);
    s.push(2);
    EXPECT_FALSE(s.full());
    s.push(3);
    ASSERT_TRUE(s.full());
    EXPECT_EQ(s.mean(), 2.0);
    s.push(4);
    EXPECT_EQ(s.mean(), 3.0);
}

// 1e17 + 1 rounds back to 1e17 (the spacing of reals there is 16), so after 1e17 leaves the window
// the running sum has lost both ones: it reads 1 while the window holds 1, 1, 1. Only the exact
// recomputation brings it back to 3, at the first multiple of the cadence.
TEST(WindowSum, SmaRingRecomputesExactlyEverySixteenNUpdates) {
    WindowSum s = WindowSum::sma_ring(3);
    s.push(1e17);
    for (int update = 2; update <= 47; ++update) {
        s.push(1.0);
        if (update >= 4) {
            ASSERT_EQ(s.sum(), 1.0) << "update " << update;
        }
    }
    EXPECT_EQ(s.mean(), 1.0 / 3.0);
    s.push(1.0);  // the 48th update = 16 * 3
    EXPECT_EQ(s.sum(), 3.0);
    EXPECT_EQ(s.mean(), 1.0);
}

TEST(WindowSum, PlainSumRecomputesEveryNUpdates) {
    WindowSum s = WindowSum::plain(3);
    s.push(1e17);
    s.push(1.0);
    s.push(1.0);  // update 3: recomputed as 0 + 1e17 + 1 + 1, which is still 1e17
    EXPECT_EQ(s.sum(), 1e17);
    s.push(1.0);  // (1e17 - 1e17) + 1
    EXPECT_EQ(s.sum(), 1.0);
    s.push(1.0);
    EXPECT_EQ(s.sum(), 1.0);
    s.push(1.0);  // update 6: recomputed
    EXPECT_EQ(s.sum(), 3.0);
}

TEST(WindowSum, SubtractionIsRoundedBeforeTheAddition) {
    // sum 1e17, evicted 1e17, new 1: (sum - evicted) + x = 1, while sum + (x - evicted) and
    // (sum + x) - evicted both give 0.
    RunningSum r(1000);
    r.add(1e17);
    r.replace(1e17, 1.0);
    EXPECT_EQ(r.value(), 1.0);
}

TEST(RunningSum, TickAnswersTrueAtTheCadenceAndRestarts) {
    RunningSum r(3);
    EXPECT_FALSE(r.tick());
    EXPECT_FALSE(r.tick());
    EXPECT_TRUE(r.tick());
    EXPECT_FALSE(r.tick());
    EXPECT_FALSE(r.tick());
    EXPECT_TRUE(r.tick());
}

TEST(WindowSum, ExactSumIsTakenOldestFirst) {
    // Oldest first: (0 + 1) + 1e17 = 1e17, then - 1e17 = 0. Newest first would give 1.
    Window<double> w(3);
    for (double x : {1.0, 1e17, -1e17}) w.push(x);
    EXPECT_EQ(exact_sum(w), 0.0);
}

// ---- Extremes ----------------------------------------------------------------------------------

TEST(Extremes, ScanStartsFromTheInfinities) {
    Window<double> w(4);
    for (double x : {3.0, -1.0, 8.0, 2.0}) w.push(x);
    EXPECT_EQ(window_max(w), 8.0);
    EXPECT_EQ(window_min(w), -1.0);
    Window<double> inf(2);
    inf.push(-kInf);
    inf.push(-kInf);
    EXPECT_EQ(window_max(inf), -kInf);
    inf.push(kInf);
    EXPECT_EQ(window_min(inf), -kInf);
}

TEST(Extremes, MonotonicQueuesAgreeWithTheScanOnRandomData) {
    std::mt19937_64 rng(20240611);
    for (std::uint64_t n : {1u, 2u, 3u, 5u, 17u, 64u}) {
        Window<double> w(n);
        MonotonicMax hi(n);
        MonotonicMin lo(n);
        std::vector<double> all;
        std::uniform_int_distribution<int> small(-4, 4);  // many ties
        for (int step = 0; step < 2000; ++step) {
            const double x =
                step % 3 == 0 ? small(rng) * 0.5 : std::ldexp(static_cast<double>(small(rng)), 3);
            all.push_back(x);
            w.push(x);
            hi.push(x);
            lo.push(x);
            ASSERT_EQ(hi.value(), window_max(w)) << "n " << n << " step " << step;
            ASSERT_EQ(lo.value(), window_min(w)) << "n " << n << " step " << step;
            ASSERT_EQ(hi.pushed(), static_cast<std::uint64_t>(step + 1));
            // The front is the newest of equal values inside the last n inputs.
            const std::size_t first = all.size() > n ? all.size() - n : 0;
            std::size_t newest_hi = first, newest_lo = first;
            for (std::size_t p = first; p < all.size(); ++p) {
                if (all[p] == hi.value()) newest_hi = p;
                if (all[p] == lo.value()) newest_lo = p;
            }
            ASSERT_EQ(hi.position(), newest_hi) << "n " << n << " step " << step;
            ASSERT_EQ(lo.position(), newest_lo) << "n " << n << " step " << step;
        }
    }
}

// The block form gives the queues' values bit for bit, ties included: with -0.0 and +0.0 among many
// equal values, the newest of equal values must win as it does at the front of a queue.
TEST(Extremes, SlidingRangeGivesTheQueuesValues) {
    std::mt19937_64 rng(7);
    std::uniform_int_distribution<int> small(-3, 3);
    auto value = [&](int step) {
        const int k = small(rng);
        return k == 0 ? (step % 2 == 0 ? 0.0 : -0.0) : k * 0.25;
    };
    for (std::uint64_t n : {1u, 2u, 3u, 5u, 14u, 64u}) {
        MonotonicMax queue_hi(n);
        MonotonicMin queue_lo(n);
        SlidingRange range(n);
        for (int step = 0; step < 3000; ++step) {
            const double high = value(step);
            const double low = value(step + 1);
            queue_hi.push(high);
            queue_lo.push(low);
            const auto [hh, ll] = range.push(high, low);
            ASSERT_EQ(std::signbit(hh), std::signbit(queue_hi.value())) << "n " << n << " step " << step;
            ASSERT_EQ(hh, queue_hi.value()) << "n " << n << " step " << step;
            ASSERT_EQ(std::signbit(ll), std::signbit(queue_lo.value())) << "n " << n << " step " << step;
            ASSERT_EQ(ll, queue_lo.value()) << "n " << n << " step " << step;
        }
    }
}

// With the older value kept on a tie, the block form gives what a scan of the window from its oldest
// value gives, signs of zero included, and while the window fills, the extremes of all values so far.
TEST(Extremes, SlidingExtremesKeepingTheOlderGiveTheScansValues) {
    std::mt19937_64 rng(11);
    std::uniform_int_distribution<int> small(-3, 3);
    auto value = [&](int step) {
        const int k = small(rng);
        return k == 0 ? (step % 3 == 0 ? 0.0 : -0.0) : k * 0.25;
    };
    for (std::uint64_t n : {1u, 2u, 3u, 5u, 14u, 64u}) {
        Window<double> highs(n), lows(n);
        SlidingExtremes<TieKeeps::Older> range(n);
        for (int step = 0; step < 3000; ++step) {
            const double high = value(step);
            const double low = value(step + 1);
            highs.push(high);
            lows.push(low);
            const auto [hh, ll] = range.push(high, low);
            ASSERT_EQ(bits(hh), bits(window_max(highs))) << "n " << n << " step " << step;
            ASSERT_EQ(bits(ll), bits(window_min(lows))) << "n " << n << " step " << step;
        }
    }
}

TEST(Extremes, QueueDropsOldPositionsAtTheFront) {
    MonotonicMax hi(3);
    for (double x : {9.0, 1.0, 2.0}) hi.push(x);
    EXPECT_EQ(hi.value(), 9.0);
    EXPECT_EQ(hi.position(), 0u);
    hi.push(0.0);  // position 3: position 0 is older than 3 - 3 + 1
    EXPECT_EQ(hi.value(), 2.0);
    EXPECT_EQ(hi.position(), 2u);
    hi.push(2.0);  // equal value: the newer position replaces the older one
    EXPECT_EQ(hi.value(), 2.0);
    EXPECT_EQ(hi.position(), 4u);
}

// ---- Total order, sorting, quantiles -----------------------------------------------------------

TEST(TotalOrder, OrdersSignedZerosInfinitiesAndNaNs) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<double> ascending = {-nan,
                                           -kInf,
                                           -kMax,
                                           -1.0,
                                           -std::numeric_limits<double>::denorm_min(),
                                           -0.0,
                                           0.0,
                                           std::numeric_limits<double>::denorm_min(),
                                           1.0,
                                           kMax,
                                           kInf,
                                           nan};
    for (std::size_t i = 0; i < ascending.size(); ++i)
        for (std::size_t j = 0; j < ascending.size(); ++j)
            EXPECT_EQ(total_order_less(ascending[i], ascending[j]), i < j) << i << " " << j;
}

TEST(TotalOrder, NegativeZeroSortsBeforePositiveZero) {
    for (std::size_t m : {2u, 5u, 20u, 21u, 40u}) {
        std::vector<double> v;
        for (std::size_t i = 0; i < m; ++i) v.push_back(i % 2 == 0 ? 0.0 : -0.0);
        sort_total_order(v);
        const std::size_t negatives = m / 2;
        for (std::size_t i = 0; i < m; ++i)
            EXPECT_EQ(std::signbit(v[i]), i < negatives) << "m " << m << " index " << i;
    }
}

TEST(Sort, InsertionAndUnstableSortGiveTheSameListAroundTheBoundary) {
    std::mt19937_64 rng(7);
    std::uniform_int_distribution<int> pick(-6, 6);
    for (std::size_t m : {1u, 2u, 19u, 20u, 21u, 22u, 100u}) {
        for (int round = 0; round < 50; ++round) {
            std::vector<double> v;
            for (std::size_t i = 0; i < m; ++i) {
                const int k = pick(rng);
                v.push_back(k == 0 ? (round % 2 ? -0.0 : 0.0) : k * 0.25);
            }
            std::vector<double> expected = v;
            std::stable_sort(expected.begin(), expected.end(), total_order_less);
            sort_total_order(v);
            ASSERT_EQ(v.size(), expected.size());
            for (std::size_t i = 0; i < m; ++i) ASSERT_EQ(bits(v[i]), bits(expected[i])) << "m " << m;
        }
    }
    // The 20 and 21 value lists of the same values: the 21st only adds its own slot.
    std::vector<double> twenty, twentyone;
    for (int i = 0; i < 20; ++i) twenty.push_back(static_cast<double>((i * 7) % 20) - 9.5);
    twentyone = twenty;
    twentyone.push_back(100.0);
    sort_total_order(twenty);
    sort_total_order(twentyone);
    EXPECT_TRUE(std::equal(twenty.begin(), twenty.end(), twentyone.begin()));
    EXPECT_EQ(twentyone.back(), 100.0);
    EXPECT_TRUE(std::is_sorted(twenty.begin(), twenty.end()));
}

struct QuantileCase {
    std::vector<double> values;  // oldest first
    double q;
    double expected;
};

TEST(Quantile, HandComputedValues) {
    const QuantileCase cases[] = {
        {{1, 2, 3, 4, 5}, 0.25, 2.0},    // pos 1
        {{5, 4, 3, 2, 1}, 0.25, 2.0},    // order of arrival does not matter
        {{1, 2}, 0.25, 1.25},            // pos 0.25
        {{7}, 0.25, 7.0},                // one value
        {{7}, 1.0, 7.0},                 //
        {{1, 2, 3, 4, 5}, 0.0, 1.0},     // first
        {{1, 2, 3, 4, 5}, 1.0, 5.0},     // i = m - 1: the last value
        {{1, 2, 3, 4}, 0.5, 2.5},        // pos 1.5
        {{-1, -0.0, 0.0, 1}, 0.5, 0.0},  // -0.0 sorts first; midway between -0.0 and +0.0
    };
    for (const auto& c : cases) {
        Window<double> w(c.values.size());
        for (double x : c.values) w.push(x);
        SortScratch scratch;
        EXPECT_EQ(scratch.quantile(w, c.q), c.expected) << "q " << c.q;
    }
}

TEST(Quantile, InterpolationUsesThePositionFractionAsComputed) {
    // pos = 3 * 0.9 = 2.7 (2.7000000000000002 as a real); 20 + (30 - 20) * (pos - 2).
    const std::vector<double> s = {0, 10, 20, 30};
    const double pos = 3.0 * 0.9;
    EXPECT_EQ(quantile_of_sorted(s, 0.9), 20.0 + 10.0 * (pos - 2.0));
}

TEST(Median, MiddleValueOrMidpointOfTheTwoMiddleValues) {
    EXPECT_EQ(median_of_sorted(std::vector<double>{1, 2, 9}), 2.0);
    EXPECT_EQ(median_of_sorted(std::vector<double>{1, 2, 3, 9}), 2.5);
    EXPECT_EQ(median_of_sorted(std::vector<double>{4}), 4.0);
    // Two middle values near the largest real: the midpoint does not overflow.
    EXPECT_EQ(median_of_sorted(std::vector<double>{kMax, kMax}), kMax);
    Window<double> w(4);
    for (double x : {9.0, 1.0, 3.0, 2.0}) w.push(x);
    SortScratch scratch;
    EXPECT_EQ(scratch.median(w), 2.5);
    EXPECT_EQ(held(w), (std::vector<double>{9, 1, 3, 2}));  // the window itself is untouched
}

TEST(SortScratch, IsReusedAcrossUpdates) {
    Window<double> w(30);
    SortScratch scratch;
    scratch.reserve(30);
    for (int i = 0; i < 30; ++i) w.push(30.0 - i);
    const double* first = scratch.sorted(w).data();
    w.push(0.5);
    auto again = scratch.sorted(w);
    EXPECT_EQ(again.data(), first);
    EXPECT_EQ(again.size(), 30u);
    EXPECT_EQ(again.front(), 0.5);
    EXPECT_EQ(again.back(), 29.0);
}

// ---- Midpoint and NaN-ignoring max/min ---------------------------------------------------------

// The sorted window holds, bit for bit, what sorting the window afresh gives, through repeated values
// and both signed zeros, at every push.
TEST(SortedWindow, HoldsTheSortOfTheWindowAtEveryPush) {
    static constexpr double kValues[] = {0.0, -0.0, 1.5, -2.0, 1.5, 3.0, -0.0, 7.25};
    std::mt19937_64 rng(5);
    for (std::uint64_t n : {1u, 2u, 5u, 24u}) {
        SortedWindow sorted(n);
        Window<double> plain(n);
        for (int i = 0; i < 400; ++i) {
            const double x = kValues[std::uniform_int_distribution<std::size_t>(0, 7)(rng)];
            sorted.push(x);
            plain.push(x);
            std::vector<double> want;
            plain.for_each([&](double v) { want.push_back(v); });
            sort_total_order(want);
            const auto got = sorted.sorted();
            ASSERT_EQ(got.size(), want.size());
            for (std::size_t k = 0; k < want.size(); ++k)
                ASSERT_EQ(std::bit_cast<std::uint64_t>(got[k]), std::bit_cast<std::uint64_t>(want[k]))
                    << "n " << n << ", push " << i << ", index " << k;
        }
        EXPECT_TRUE(sorted.full());
    }
}

TEST(Midpoint, PlainFormBelowHalfTheLargestRealSplitFormAbove) {
    EXPECT_EQ(8.988465674311579e307, kMax / 2);
    EXPECT_EQ(midpoint(1.0, 2.0), 1.5);
    EXPECT_EQ(midpoint(-3.0, 3.0), 0.0);
    EXPECT_EQ(midpoint(kMax, kMax), kMax);
    EXPECT_EQ(midpoint(-kMax, -kMax), -kMax);
    EXPECT_EQ(midpoint(kMax, -kMax), 0.0);
    EXPECT_EQ(midpoint(kMax / 2, kMax / 2), kMax / 2);  // at the limit (a + b) is still finite
    const double above = std::nextafter(kMax / 2, kInf);
    EXPECT_EQ(midpoint(above, above), above);
    EXPECT_TRUE(std::isfinite(midpoint(above, kMax)));
    // Below the limit the plain form rounds once: (a + b) * 0.5, not a * 0.5 + b * 0.5.
    const double tiny = std::numeric_limits<double>::denorm_min();
    EXPECT_EQ(midpoint(tiny, tiny), tiny);  // (2 tiny) * 0.5; halving each first would give 0
}

TEST(MaxMin, IgnoreANaNOperand) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(max_num(nan, 2.0), 2.0);
    EXPECT_EQ(max_num(2.0, nan), 2.0);
    EXPECT_EQ(min_num(nan, -2.0), -2.0);
    EXPECT_EQ(min_num(-2.0, nan), -2.0);
    EXPECT_TRUE(std::isnan(max_num(nan, nan)));
    EXPECT_EQ(max_num(1.0, 3.0), 3.0);
    EXPECT_EQ(min_num(1.0, 3.0), 1.0);
}

// ---- Ema and Wilder averages -------------------------------------------------------------------

TEST(EmaAverage, SeedsWithTheMeanThenOneFusedStep) {
    EmaAverage e(3);
    EXPECT_EQ(e.update(1), std::nullopt);
    EXPECT_EQ(e.update(2), std::nullopt);
    EXPECT_FALSE(e.seeded());
    EXPECT_EQ(e.update(3), 2.0);
    EXPECT_TRUE(e.seeded());
    EXPECT_EQ(e.update(4), 3.0);  // 0.5 * 4 + 0.5 * 2
    EXPECT_EQ(e.value(), 3.0);
}

TEST(EmaAverage, SeedMeanIsSummedOldestFirst) {
    // (1 + 1e17) - 1e17 = 0; the newest-first sum would be 1.
    EmaAverage e(3);
    e.update(1);
    e.update(1e17);
    EXPECT_EQ(e.update(-1e17), 0.0);
}

TEST(EmaAverage, StepIsOneFusedMultiplyAdd) {
    // n = 2: alpha = 2/3, one_minus_alpha = 1 - alpha (computed once, not 1/3).
    const double alpha = 2.0 / 3.0;
    const double oma = 1.0 - alpha;
    EXPECT_NE(oma, 1.0 / 3.0);
    // Find an input where the fused and the twice-rounded step differ, so the check can tell.
    bool told_apart = false;
    for (int k = 1; k < 200 && !told_apart; ++k) {
        const double x = k * 0.1;
        EmaAverage e(2);
        e.update(1.0);
        const double seed = *e.update(2.0);
        ASSERT_EQ(seed, 1.5);
        const double fused = std::fma(alpha, x, oma * seed);
        volatile double product = alpha * x;
        const double unfused = product + oma * seed;
        const double got = *e.update(x);
        ASSERT_EQ(bits(got), bits(fused)) << "x " << x;
        told_apart = fused != unfused;
    }
    EXPECT_TRUE(told_apart);
}

TEST(EmaAverage, LengthOneFollowsTheInput) {
    EmaAverage e(1);
    EXPECT_EQ(e.update(5), 5.0);
    EXPECT_EQ(e.update(-2), -2.0);  // alpha 1, one_minus_alpha 0
}

TEST(WilderAverage, SeedsWithTheMeanThenMultipliesByTheStoredReciprocal) {
    WilderAverage w(3);
    EXPECT_EQ(w.update(1), std::nullopt);
    EXPECT_EQ(w.update(2), std::nullopt);
    EXPECT_EQ(w.update(3), 2.0);
    // (2 * 2 + 1) * (1/3): 5 times the real nearest 1/3 rounds to 1.6666666666666665, while 5 / 3
    // is 1.6666666666666667.
    EXPECT_EQ(w.update(1), 1.6666666666666665);
    EXPECT_NE(1.6666666666666665, 5.0 / 3.0);
    WilderAverage one(1);
    EXPECT_EQ(one.update(4), 4.0);
    EXPECT_EQ(one.update(9), 9.0);  // (4 * 0 + 9) * 1
}

// ---- Chains ------------------------------------------------------------------------------------

TEST(Chain, FirstValueAfterNPlusMMinusOneInputs) {
    Chain<EmaAverage, 2> c(std::array<std::uint64_t, 2>{3, 4});
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(c.update(i), std::nullopt) << "input " << i;
    auto first = c.update(6);  // 3 + 4 - 1
    ASSERT_TRUE(first.has_value());
    // Inner Ema(3): 2 at input 3, then 3, 4, 5 (step 0.5 x + 0.5 prev). Outer Ema(4) seeds on
    // 2, 3, 4, 5: mean 3.5.
    EXPECT_EQ((*first)[0], 5.0);
    EXPECT_EQ((*first)[1], 3.5);
    EXPECT_TRUE(c.update(7).has_value());
}

TEST(Chain, SameLengthStagesFirstValueAfterNMinusOneTimesStagesPlusOne) {
    Chain<EmaAverage, 3> c(4);  // 3 * (4 - 1) + 1 = 10
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(c.update(i), std::nullopt) << "input " << i;
    EXPECT_TRUE(c.update(10).has_value());
}

TEST(Chain, ANonFiniteStageValueGivesNoValueAndIsNotPassedOn) {
    Chain<EmaAverage, 2> c(2);
    EXPECT_EQ(c.update(kMax), std::nullopt);
    EXPECT_EQ(c.update(kMax), std::nullopt);  // inner seed sum overflows: inner gives +inf
    EXPECT_EQ(c.update(1.0), std::nullopt);   // and stays infinite
    EXPECT_FALSE(c.stage(1).seeded());        // the outer stage never took an infinite value
}

}  // namespace
}  // namespace tolvane
