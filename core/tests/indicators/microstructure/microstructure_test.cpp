// Order-book and trade-flow indicators: every member's constructor rules, hand-computed values on small
// books and short trade streams, the books the members read as given (one-sided, crossed, without
// depth), the Vpin buckets for oversized prints, and a second, plainly written computation of every
// trade and trade-plus-book member compared step by step on random trade streams with rejected steps.
// What every member must satisfy is checked by the property suite.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "handle_support.hpp"
#include "registry.hpp"

namespace tolvane {
namespace {

using test::kNone;
using test::make_handle;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kTiny = 1e-300;  // a count the registry reads as 0, reaching the constructor's zero rule

OrderBook book(std::vector<BookLevel> bids, std::vector<BookLevel> asks) {
    return OrderBook{std::move(bids), std::move(asks)};
}

Trade buy(double price, double size) {
    return Trade{price, size, 0, false};
}

Trade sell(double price, double size) {
    return Trade{price, size, 0, true};
}

/// One step carrying a book (or none) and prints, on a flat bar at `close`.
std::optional<double> feed(IndicatorHandle& h, const OrderBook* b, const std::vector<Trade>& trades,
                           double close = 100.0) {
    const Bar bar = test::flat_bar(close);
    FeedContext ctx;
    ctx.candle = &bar;
    ctx.order_book = b;
    ctx.trades = trades;
    return h.update(ctx);
}

std::optional<double> feed_book(IndicatorHandle& h, const OrderBook& b) {
    return feed(h, &b, {});
}

std::optional<double> feed_trades(IndicatorHandle& h, const std::vector<Trade>& trades) {
    return feed(h, nullptr, trades);
}

// ---------------------------------------------------------------------------------------------
// Constructor rules, in their documented order

const char* const kZero = test::kPeriodZeroText;
const char* const kMax = test::kMaxPeriodText;
const char* const kBucketVolume = "invalid parameter: VPIN bucket_volume must be finite and positive";

const test::ConstructorCase kCtorCases[] = {
    {"QuotedSpread", {}, nullptr},
    {"OrderBookImbalanceTopN", {kTiny}, kZero},
    {"OrderBookImbalanceTopN", {16777217}, kMax},
    {"OrderBookImbalanceTopN", {16777216}, nullptr},
    {"OrderFlowImbalance", {kTiny}, kZero},
    {"OrderFlowImbalance", {16777217}, kMax},
    {"TradeImbalance", {kTiny}, kZero},
    {"TradeImbalance", {16777217}, kMax},
    {"Pin", {kTiny}, kZero},
    {"Pin", {16777217}, kMax},
    {"AmihudIlliquidity", {kTiny}, kZero},
    {"AmihudIlliquidity", {16777217}, kMax},
    {"RealizedSpread", {kTiny}, kZero},
    {"RealizedSpread", {16777217}, kMax},
    // The lower bounds come before the MAX_PERIOD check, and a zero falls under them.
    {"TradeSignAutocorrelation", {kTiny}, "invalid period: trade-sign autocorrelation needs period >= 2"},
    {"TradeSignAutocorrelation", {1}, "invalid period: trade-sign autocorrelation needs period >= 2"},
    {"TradeSignAutocorrelation", {2}, nullptr},
    {"TradeSignAutocorrelation", {16777217}, kMax},
    {"RollMeasure", {2}, "invalid period: Roll measure needs period >= 3"},
    {"RollMeasure", {3}, nullptr},
    {"RollMeasure", {16777217}, kMax},
    {"KylesLambda", {1}, "invalid period: kyle's lambda needs window >= 2"},
    {"KylesLambda", {2}, nullptr},
    {"KylesLambda", {16777217}, kMax},
    // Vpin checks the bucket count first, then the bucket volume.
    {"Vpin", {0, kTiny}, kZero},
    {"Vpin", {-1, 16777217}, kMax},
    {"Vpin", {0, 5}, kBucketVolume},
    {"Vpin", {-2.5, 5}, kBucketVolume},
    {"Vpin", {kTiny, 16777216}, nullptr},
};

TEST(MicrostructureConstructors, ChecksInOrderWithTheirTexts) {
    test::expect_constructor_cases(kCtorCases);
}

// ---------------------------------------------------------------------------------------------
// Book members: one value per book, read as given

struct BookCase {
    const char* what;
    const char* name;
    std::vector<double> params;
    OrderBook b;
    double want;
};

const BookLevel kBid{99.0, 3.0};
const BookLevel kAsk{101.0, 1.0};

const BookCase kBookCases[] = {
    {"200 bp between 99 and 101", "QuotedSpread", {}, book({kBid}, {kAsk}), 200.0},
    {"one side empty", "QuotedSpread", {}, book({kBid}, {}), 0.0},
    {"a crossed book is read as given", "QuotedSpread", {}, book({{101, 1}}, {{99, 1}}), -200.0},
    {"prices whose sum overflows: the mid halves each first",
     "QuotedSpread",
     {},
     book({{1e308, 1}}, {{1.2e308, 1}}),
     2000.0 / 1.1},
    {"(3 * 101 + 1 * 99) / 4", "Microprice", {}, book({kBid}, {kAsk}), 100.5},
    {"no size at the best levels: the mid", "Microprice", {}, book({{99, 0}}, {{101, 0}}), 100.0},
    {"one side empty", "Microprice", {}, book({}, {kAsk}), 0.0},
    {"(3 - 1) / (3 + 1)", "OrderBookImbalanceTop1", {}, book({kBid, {98, 50}}, {kAsk}), 0.5},
    {"no depth at the best levels", "OrderBookImbalanceTop1", {}, book({{99, 0}}, {{101, 0}}), 0.0},
    {"one side empty", "OrderBookImbalanceTop1", {}, book({kBid}, {}), 0.0},
    {"all levels: (3 + 50 - 1 - 4) / 58",
     "OrderBookImbalanceFull",
     {},
     book({kBid, {98, 50}}, {kAsk, {102, 4}}),
     48.0 / 58.0},
    {"an empty side sums to 0", "OrderBookImbalanceFull", {}, book({kBid, {98, 1}}, {}), 1.0},
    {"no depth at all", "OrderBookImbalanceFull", {}, book({{99, 0}}, {{101, 0}}), 0.0},
    {"one bid level and two of five ask levels",
     "OrderBookImbalanceTopN",
     {2},
     book({{99, 4}}, {{101, 1}, {102, 1}, {103, 1}, {104, 1}, {105, 1}}),
     (4.0 - 2.0) / 6.0},
    {"more levels than either side holds",
     "OrderBookImbalanceTopN",
     {10},
     book({kBid, {98, 1}}, {kAsk}),
     3.0 / 5.0},
    // Bids at distances 1, 2 with cumulative sizes 1, 3: slope 2; asks 1, 2 with 1, 4: slope 3.
    {"the midpoint of the two sides' slopes",
     "DepthSlope",
     {},
     book({{99, 1}, {98, 2}}, {{101, 1}, {102, 3}}),
     2.5},
    {"a side with a single level", "DepthSlope", {}, book({{99, 1}}, {{101, 1}, {102, 3}}), 0.0},
    {"levels at one distance have no slope (0), the asks 3",
     "DepthSlope",
     {},
     book({{99, 1}, {99, 2}}, {{101, 1}, {102, 3}}),
     1.5},
};

TEST(BookMembers, HandComputedValues) {
    for (const BookCase& c : kBookCases) {
        SCOPED_TRACE(test::label(c.name, c.params) + ": " + c.what);
        auto h = make_handle(c.name, c.params);
        ASSERT_TRUE(h);
        const auto got = feed_book(*h, c.b);
        ASSERT_TRUE(got);
        EXPECT_NEAR(*got, c.want, 1e-12 * std::max(1.0, std::fabs(c.want)));
    }
}

// The best bid rises with size 5 while the ask stays with equal sizes: e = 5. Then the bid holds its
// price with 4 (4 - 5) and the ask falls to 100.5 with 1 (its new size counts, the old does not):
// e = -1 - 1 = -2. A step with a side empty in between gives nothing and changes nothing.
TEST(OrderFlowImbalance, BestLevelChangesSummedOverTheWindow) {
    const OrderBook books[] = {
        book({{99, 3}}, {{101, 2}}),
        book({{99.5, 5}}, {{101, 2}}),
        book({{99.5, 5}}, {}),
        book({{99.5, 4}}, {{100.5, 1}}),
    };
    for (const auto& [period, want] : {std::pair{1.0, std::vector<double>{kNone, 5, kNone, -2}},
                                       std::pair{2.0, std::vector<double>{kNone, kNone, kNone, 3}}}) {
        auto h = make_handle("OrderFlowImbalance", {period});
        std::vector<std::optional<double>> got;
        for (const OrderBook& b : books) got.push_back(feed_book(*h, b));
        test::expect_sequence(test::label("OrderFlowImbalance", {period}), got, want);
    }
}

// ---------------------------------------------------------------------------------------------
// Trade members on short streams

struct TradeCase {
    const char* what;
    const char* name;
    std::vector<double> params;
    std::vector<std::vector<Trade>> steps;
    std::vector<double> want;
};

const double kRoll = 2.0 * std::sqrt(8.0 / 9.0);  // changes +1, -1, +1: m = 1/3, c = -8/9
const double kAmihud1 = std::fabs(std::log(101.0 / 100.0)) / (101.0 * 2.0);
const double kAmihud2 = std::fabs(std::log(100.0 / 101.0)) / (100.0 * 1.0);

const TradeCase kTradeCases[] = {
    {"the last print of the step",
     "SignedVolume",
     {},
     {{buy(100, 3), sell(100, 2)}, {buy(100, 1.5)}},
     {-2, 1.5}},
    {"buys of 3 and 2 and a sell of 4, then a sell of 0.5",
     "CumulativeVolumeDelta",
     {},
     {{buy(100, 3), buy(100, 2), sell(100, 4)}, {sell(100, 0.5)}},
     {1, 0.5}},
    {"windows of three prints",
     "TradeImbalance",
     {3},
     {{buy(100, 2), sell(100, 1)}, {buy(100, 1)}, {sell(100, 3)}},
     {kNone, (3.0 - 1.0) / 4.0, (1.0 - 4.0) / 5.0}},
    {"prints without size", "TradeImbalance", {2}, {{buy(100, 0), sell(100, 0)}}, {0}},
    {"buy, buy, sell, buy, then a sell",
     "Pin",
     {4},
     {{buy(100, 1), buy(100, 1), sell(100, 1)}, {buy(100, 1)}, {sell(100, 1)}},
     {kNone, 0.5, 0}},
    {"same sides, then a turn",
     "TradeSignAutocorrelation",
     {3},
     {{buy(100, 1), buy(100, 1)}, {buy(100, 1)}, {sell(100, 1)}, {sell(100, 1), sell(100, 1)}},
     {kNone, 1, 0, 1}},
    {"a bouncing price, then a steady rise",
     "RollMeasure",
     {3},
     {{buy(100, 1), sell(101, 1), buy(100, 1)},
      {sell(101, 1)},
      {buy(100, 1)},
      {buy(101, 1), buy(102, 1), buy(103, 1)}},
     {kNone, kRoll, kRoll, 0}},
    // The zero-size print at 500 is skipped entirely: the next return is taken against 101.
    {"zero-size prints are skipped, and a step of them alone repeats the value",
     "AmihudIlliquidity",
     {2},
     {{buy(100, 1), sell(101, 2)}, {buy(500, 0), sell(100, 1)}, {buy(90, 0)}},
     {kNone, (kAmihud1 + kAmihud2) / 2.0, (kAmihud1 + kAmihud2) / 2.0}},
    // A buy of 25 fills two buy buckets (10 each) and 5 of a third; a sell of 15 completes that one
    // evenly (imbalance 0) and fills a sell bucket (10): window 0, 10.
    {"a print spilling over into the buckets it fills",
     "Vpin",
     {10, 2},
     {{buy(100, 25)}, {sell(100, 15)}},
     {1.0, 0.5}},
    // Cut down to 10 + 20 + 3: the window and the current bucket as with the whole size. A sell of
    // 17 then closes the bucket at |3 - 7| = 4 and fills one of 10.
    {"a print far larger than the window",
     "Vpin",
     {10, 2},
     {{buy(100, 1e6 + 3)}, {sell(100, 17)}},
     {1.0, 0.7}},
    // An infinite print fills the room and two buckets, leaving the current bucket empty.
    {"an infinite print", "Vpin", {10, 2}, {{buy(100, kInf)}, {sell(100, 5), buy(100, 5)}}, {1.0, 0.5}},
    {"sizes that pour nothing: minus infinity, negative, zero",
     "Vpin",
     {10, 1},
     {{sell(100, -kInf), sell(100, -3), sell(100, 0)}, {buy(100, 10)}},
     {kNone, 1.0}},

    // Steps holding a print with a value the member cannot take in a field it reads: nothing, and
    // the next steps go on as if the refused one had never come.
    {"a NaN size refuses its step, and the total goes on",
     "CumulativeVolumeDelta",
     {},
     {{buy(100, 3)}, {buy(100, kNaN)}, {sell(100, 2)}},
     {3, kNone, 1}},
    {"an infinite size among valid prints refuses the whole step",
     "CumulativeVolumeDelta",
     {},
     {{buy(100, 3)}, {sell(100, 1), buy(100, kInf)}, {sell(100, 2)}},
     {3, kNone, 1}},
    {"a price is not read: a NaN price is taken",
     "SignedVolume",
     {},
     {{sell(kNaN, 2)}, {buy(100, -kInf)}},
     {-2, kNone}},
    {"a NaN size leaves the window as it was",
     "TradeImbalance",
     {2},
     {{buy(100, 2)}, {sell(100, kNaN)}, {sell(100, 1)}, {buy(100, 1)}},
     {kNone, kNone, (2.0 - 1.0) / 3.0, 0}},
    {"a NaN price never reaches the changes (it would read as a covariance of 0)",
     "RollMeasure",
     {3},
     {{buy(100, 1), sell(101, 1), buy(100, 1)}, {sell(kNaN, 1)}, {sell(101, 1)}, {buy(kInf, 1), buy(100, 1)}},
     {kNone, kNone, kRoll, kNone}},
    {"sides alone are read: a NaN price and size are taken",
     "Pin",
     {2},
     {{buy(kNaN, kNaN), sell(kInf, -kInf)}},
     {0}},
    {"a price of 0 or below, or a NaN size, refuses the step",
     "AmihudIlliquidity",
     {2},
     {{buy(100, 1), sell(101, 2)}, {buy(0, 1)}, {sell(-5, 1)}, {buy(100, kNaN)}, {sell(100, 1)}},
     {kNone, kNone, kNone, kNone, (kAmihud1 + kAmihud2) / 2.0}},
    {"a zero-size print at a price of 0 refuses its step too",
     "AmihudIlliquidity",
     {1},
     {{buy(100, 1), sell(101, 2)}, {buy(0, 0)}, {sell(100, 1)}},
     {kAmihud1, kNone, kAmihud2}},
    {"a NaN size refuses the step; minus infinity still pours nothing",
     "Vpin",
     {10, 1},
     {{buy(100, 4)}, {buy(100, 6), sell(100, kNaN)}, {sell(100, -kInf), buy(100, 6)}},
     {kNone, kNone, 1.0}},
};

TEST(TradeMembers, HandComputedValues) {
    for (const TradeCase& c : kTradeCases) {
        const std::string label = test::label(c.name, c.params) + ": " + c.what;
        auto h = make_handle(c.name, c.params);
        ASSERT_TRUE(h) << label;
        std::vector<std::optional<double>> got;
        for (const auto& trades : c.steps) got.push_back(feed_trades(*h, trades));
        test::expect_sequence(label, got, c.want);
    }
}

// With a bucket volume near the largest real the room left plus one bucket overflows: pouring that
// size would never end. The window is filled directly instead, and the current bucket left empty.
TEST(Vpin, InfinitePrintEndsWhenTheCutDownSizeOverflows) {
    auto h = make_handle("Vpin", {1e308, 1});
    EXPECT_EQ(feed_trades(*h, {buy(100, kInf)}), 1.0);
    EXPECT_EQ(feed_trades(*h, {buy(100, 5e307), sell(100, 5e307)}), 0.0);
}

// ---------------------------------------------------------------------------------------------
// Trade-plus-book members on short streams

TEST(EffectiveSpread, LastPrintAgainstTheBookMidOrTheClose) {
    auto h = make_handle("EffectiveSpread", {});
    const OrderBook quoted = book({{99.5, 1}}, {{100.5, 1}});
    const OrderBook one_sided = book({{99.5, 1}}, {});
    // 2 (-0.1)(-1) / 100 * 10000 = 20 bp for a sell at 99.9.
    EXPECT_NEAR(*feed(*h, &quoted, {buy(200, 1), sell(99.9, 1)}), 20.0, 1e-9);
    // No book, or a side empty: the close stands in for the mid.
    EXPECT_NEAR(*feed(*h, nullptr, {buy(100.05, 1)}, 100.0), 10.0, 1e-9);
    EXPECT_NEAR(*feed(*h, &one_sided, {buy(100.05, 1)}, 100.0), 10.0, 1e-9);
    // Best prices whose sum overflows still have a mid: a sell at it is 0 bp away.
    const OrderBook huge = book({{1e308, 1}}, {{1.2e308, 1}});
    const auto at_mid = feed(*h, &huge, {sell(1.1e308, 1)});
    ASSERT_TRUE(at_mid);
    EXPECT_NEAR(*at_mid, 0.0, 1e-9);
    // A mid that is not finite or not above 0 gives nothing.
    for (double close : {0.0, -5.0, kNaN, kInf})
        EXPECT_FALSE(feed(*h, nullptr, {buy(100, 1)}, close)) << close;
    // Nor does a step holding a print at a price that is not finite, wherever it stands.
    for (double price : {kNaN, kInf, -kInf})
        EXPECT_FALSE(feed(*h, &quoted, {buy(price, 1), sell(99.9, 1)})) << price;
    // The size is not read.
    EXPECT_NEAR(*feed(*h, &quoted, {sell(99.9, kNaN)}), 20.0, 1e-9);
}

// A buy at 100.1 with the mid at 100, measured one print later against the mid 100.2:
// 2 (100.1 - 100.2) / 100 * 10000 = -20 bp. A step with an unusable mid changes nothing.
TEST(RealizedSpread, SpreadRealisedHorizonPrintsLater) {
    auto h = make_handle("RealizedSpread", {1});
    EXPECT_FALSE(feed(*h, nullptr, {buy(100.1, 1)}, 100.0));
    EXPECT_FALSE(feed(*h, nullptr, {sell(5, 1)}, 0.0));
    EXPECT_NEAR(*feed(*h, nullptr, {sell(100.1, 1)}, 100.2), -20.0, 1e-9);
    // A print at a NaN price takes no place in the ring, so the horizon stays one print.
    EXPECT_FALSE(feed(*h, nullptr, {buy(kNaN, 1), buy(7, 1)}, 100.0));
    // The sell at 100.1 (mid 100.2) against the mid 100: -1 * 2 (100.1 - 100) / 100.2 * 10000.
    EXPECT_NEAR(*feed(*h, nullptr, {buy(1, 1)}, 100.0), -2.0 * 0.1 / 100.2 * 10000.0, 1e-9);
}

// Mid 100, then 101 for a buy of 2 (y = 1) and a sell of 1 (y = 0, the mid already recorded):
// x 2, -1 and y 1, 0 give var 2.25, cov 0.75. Then mid 99 for a buy of 1: pairs (-1, 0), (1, -2),
// var 1, cov -1.
TEST(KylesLambda, CovarianceOfMidMovesWithSignedSizeOverItsVariance) {
    auto h = make_handle("KylesLambda", {2});
    EXPECT_FALSE(feed(*h, nullptr, {buy(100, 1)}, 100.0));
    EXPECT_NEAR(*feed(*h, nullptr, {buy(101, 2), sell(101, 1)}, 101.0), 1.0 / 3.0, 1e-12);
    EXPECT_NEAR(*feed(*h, nullptr, {buy(99, 1)}, 99.0), -1.0, 1e-12);
    // Equal signed sizes have no variance: 0.
    EXPECT_EQ(feed(*h, nullptr, {buy(99, 1), buy(99, 1)}, 98.0), 0.0);
    // A NaN size refuses the step (the mid is not recorded either); prices are not read.
    EXPECT_FALSE(feed(*h, nullptr, {buy(99, 1), sell(99, kNaN)}, 500.0));
    EXPECT_EQ(feed(*h, nullptr, {buy(kNaN, 1), buy(kInf, 1)}, 98.0), 0.0);
}

// Signed sizes near 1e8 that vary by less than 1: without the shift their squares (near 1e16, where
// the spacing of doubles is 2) would swamp a variance near 0.08. Against a two-pass computation.
TEST(KylesLambda, SizesFarFromZeroKeepTheirVariance) {
    constexpr std::size_t n = 20;
    auto h = make_handle("KylesLambda", {n});
    std::mt19937_64 rng(3);
    std::uniform_real_distribution<double> noise(0.0, 1.0);
    std::vector<double> xs, ys;
    double mid = 100.0;
    feed(*h, nullptr, {buy(mid, 1)}, mid);
    double worst = 0.0;
    for (int i = 0; i < 2000; ++i) {
        const double x = 1e8 + noise(rng);
        const double next_mid = mid + 0.01 * (noise(rng) - 0.5) + 1e-10 * x;
        xs.push_back(x);
        ys.push_back(next_mid - mid);
        mid = next_mid;
        const auto got = feed(*h, nullptr, {buy(mid, x)}, mid);
        if (xs.size() < n) continue;
        ASSERT_TRUE(got);
        double mx = 0.0, my = 0.0;
        for (std::size_t k = xs.size() - n; k < xs.size(); ++k) {
            mx += xs[k] - 1e8;
            my += ys[k];
        }
        mx = mx / n + 1e8;
        my /= n;
        double var = 0.0, cov = 0.0;
        for (std::size_t k = xs.size() - n; k < xs.size(); ++k) {
            var += (xs[k] - mx) * (xs[k] - mx);
            cov += (xs[k] - mx) * (ys[k] - my);
        }
        const double want = cov / var;
        worst = std::max(worst, std::fabs(*got - want) / std::fabs(want));
    }
    EXPECT_LT(worst, 1e-6);
}

// ---------------------------------------------------------------------------------------------
// Running sums: between recomputations a window sum drifts from the plain sum of its values by a few
// rounding errors; on every n-th addition it is recomputed and must equal that plain sum bit for bit.

double plain_sum_of_last(const std::vector<double>& xs, std::size_t n) {
    double s = 0.0;
    for (std::size_t i = xs.size() - n; i < xs.size(); ++i) s += xs[i];
    return s;
}

TEST(RunningSums, EqualThePlainWindowSumOnEveryNthAddition) {
    constexpr std::size_t n = 3;
    std::mt19937_64 rng(9);
    std::uniform_real_distribution<double> size(0.01, 1.0);
    std::uniform_int_distribution<int> tick(0, 2);
    auto imbalance = make_handle("TradeImbalance", {n});
    auto amihud = make_handle("AmihudIlliquidity", {n});
    auto flow = make_handle("OrderFlowImbalance", {n});
    std::vector<double> buys, sells, ratios, flows;
    Trade previous{};
    BookLevel bid{}, ask{};
    for (int i = 0; i < 300; ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        const Trade t{100.0 + 0.01 * tick(rng), size(rng), 0, tick(rng) == 0};
        buys.push_back(t.sell ? 0.0 : t.size);
        sells.push_back(t.sell ? t.size : 0.0);
        const auto got_imbalance = feed_trades(*imbalance, {t});
        if (buys.size() % n == 0) {
            const double b = plain_sum_of_last(buys, n);
            const double s = plain_sum_of_last(sells, n);
            EXPECT_EQ(got_imbalance, b + s > 0.0 ? (b - s) / (b + s) : 0.0);
        }
        const auto got_amihud = feed_trades(*amihud, {t});
        if (i > 0) ratios.push_back(std::fabs(std::log(t.price / previous.price)) / (t.price * t.size));
        previous = t;
        if (!ratios.empty() && ratios.size() % n == 0) {
            EXPECT_EQ(got_amihud, plain_sum_of_last(ratios, n) / static_cast<double>(n));
        }

        const BookLevel new_bid{99.0 + 0.5 * tick(rng), size(rng)};
        const BookLevel new_ask{101.0 + 0.5 * tick(rng), size(rng)};
        const auto got_flow = feed_book(*flow, book({new_bid}, {new_ask}));
        if (i > 0)
            flows.push_back(((bid.price <= new_bid.price ? new_bid.size : 0.0) -
                             (bid.price >= new_bid.price ? bid.size : 0.0)) -
                            ((ask.price >= new_ask.price ? new_ask.size : 0.0) -
                             (ask.price <= new_ask.price ? ask.size : 0.0)));
        bid = new_bid;
        ask = new_ask;
        if (!flows.empty() && flows.size() % n == 0) {
            EXPECT_EQ(got_flow, plain_sum_of_last(flows, n));
        }
    }
}

// ---------------------------------------------------------------------------------------------
// A second computation of the trade and trade-plus-book members, written plainly from their
// definitions: every accepted print is recorded with the mid of its step, and each value is computed
// afresh from that record with plain loops.

struct Print {
    Trade t;
    double mid;
};

double sign_of(const Trade& t) {
    return t.sell ? -1.0 : 1.0;
}

/// The last n entries of a record (all of them when it holds fewer).
template <typename T>
std::vector<T> last(const std::vector<T>& xs, std::size_t n) {
    return std::vector<T>(xs.end() - static_cast<std::ptrdiff_t>(std::min(n, xs.size())), xs.end());
}

std::optional<double> model(const std::string& name, double p, double q, const std::vector<Print>& prints) {
    const auto n = static_cast<std::size_t>(name == "Vpin" ? q : p);
    if (name == "SignedVolume") return sign_of(prints.back().t) * prints.back().t.size;
    if (name == "CumulativeVolumeDelta") {
        double total = 0.0;
        for (const Print& x : prints) total += sign_of(x.t) * x.t.size;
        return total;
    }
    if (name == "TradeImbalance" || name == "Pin" || name == "TradeSignAutocorrelation") {
        if (prints.size() < n) return std::nullopt;
        const auto w = last(prints, n);
        double buys = 0.0, sells = 0.0, buy_count = 0.0, pairs = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            (w[i].t.sell ? sells : buys) += w[i].t.size;
            buy_count += w[i].t.sell ? 0.0 : 1.0;
            if (i > 0) pairs += sign_of(w[i - 1].t) * sign_of(w[i].t);
        }
        if (name == "Pin") return std::fabs(2.0 * buy_count - p) / p;
        if (name == "TradeSignAutocorrelation") return pairs / (p - 1.0);
        return buys + sells > 0.0 ? (buys - sells) / (buys + sells) : 0.0;
    }
    if (name == "RollMeasure") {
        std::vector<double> changes;
        for (std::size_t i = 1; i < prints.size(); ++i)
            changes.push_back(prints[i].t.price - prints[i - 1].t.price);
        if (changes.size() < n) return std::nullopt;
        const auto w = last(changes, n);
        double m = 0.0;
        for (double d : w) m += d;
        m /= p;
        double c = 0.0;
        for (std::size_t k = 0; k + 1 < n; ++k) c += (w[k] - m) * (w[k + 1] - m);
        c /= p - 1.0;
        return c < 0.0 ? 2.0 * std::sqrt(-c) : 0.0;
    }
    if (name == "AmihudIlliquidity") {
        std::vector<double> ratios;
        const Trade* previous = nullptr;
        for (const Print& x : prints) {
            if (x.t.size == 0.0) continue;
            if (previous != nullptr)
                ratios.push_back(std::fabs(std::log(x.t.price / previous->price)) / (x.t.price * x.t.size));
            previous = &x.t;
        }
        if (ratios.size() < n) return std::nullopt;
        double s = 0.0;
        for (double r : last(ratios, n)) s += r;
        return s / p;
    }
    if (name == "Vpin") {
        // Pours every print in full, one bucket at a time (the sizes of the streams stay small enough).
        std::vector<double> imbalances;
        double buys = 0.0, sells = 0.0;
        for (const Print& x : prints) {
            // An infinite size fills the room left and then `buckets` whole buckets.
            double left = x.t.size == kInf ? p - (buys + sells) + q * p : x.t.size;
            while (left > 0.0) {
                const double take = std::min(p - (buys + sells), left);
                (x.t.sell ? sells : buys) += take;
                left -= take;
                if (buys + sells >= p) {
                    imbalances.push_back(std::fabs(buys - sells));
                    buys = sells = 0.0;
                }
            }
        }
        if (imbalances.size() < n) return std::nullopt;
        double s = 0.0;
        for (double v : last(imbalances, n)) s += v;
        return s / (q * p);
    }
    const Print& now = prints.back();
    if (name == "EffectiveSpread") return 2.0 * (now.t.price - now.mid) * sign_of(now.t) / now.mid * 10000.0;
    if (name == "RealizedSpread") {
        if (prints.size() <= n) return std::nullopt;
        const Print& then = prints[prints.size() - 1 - n];
        return sign_of(then.t) * 2.0 * (then.t.price - now.mid) / then.mid * 10000.0;
    }
    if (name == "KylesLambda") {
        if (prints.size() <= n) return std::nullopt;
        std::vector<double> xs, ys;
        for (std::size_t i = prints.size() - n; i < prints.size(); ++i) {
            xs.push_back(sign_of(prints[i].t) * prints[i].t.size);
            ys.push_back(prints[i].mid - prints[i - 1].mid);
        }
        double mx = 0.0, my = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            mx += xs[i] / p;
            my += ys[i] / p;
        }
        double var = 0.0, cov = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            var += (xs[i] - mx) * (xs[i] - mx) / p;
            cov += (xs[i] - mx) * (ys[i] - my) / p;
        }
        return var > 1e-12 ? cov / var : 0.0;
    }
    ADD_FAILURE() << "no model for " << name;
    return std::nullopt;
}

/// Whether a member takes a print: a value it cannot take in a field it reads refuses the whole step.
using PrintCheck = bool (*)(const Trade&);

bool any_print(const Trade&) {
    return true;
}
bool finite_size(const Trade& t) {
    return std::isfinite(t.size);
}
bool finite_price(const Trade& t) {
    return std::isfinite(t.price);
}
bool amihud_print(const Trade& t) {
    return std::isfinite(t.price) && t.price > 0.0 && std::isfinite(t.size);
}
bool vpin_print(const Trade& t) {
    return !std::isnan(t.size);
}

struct ModelledMember {
    const char* name;
    std::vector<double> params;
    bool reads_book;
    PrintCheck takes;
};

const ModelledMember kModelled[] = {
    {"SignedVolume", {}, false, finite_size},
    {"CumulativeVolumeDelta", {}, false, finite_size},
    {"TradeImbalance", {7}, false, finite_size},
    {"Pin", {6}, false, any_print},
    {"TradeSignAutocorrelation", {5}, false, any_print},
    {"RollMeasure", {8}, false, finite_price},
    {"AmihudIlliquidity", {5}, false, amihud_print},
    {"AmihudIlliquidity", {1}, false, amihud_print},
    {"Vpin", {2.5, 4}, false, vpin_print},
    {"EffectiveSpread", {}, true, finite_price},
    {"RealizedSpread", {3}, true, finite_price},
    {"KylesLambda", {6}, true, finite_size},
};

/// One random step: zero to four prints near `price` (a few of them of zero size, some far larger,
/// sizes on a grid of 1/64 so that the buckets fill exactly; now and then one with a hostile price or
/// size: NaN, an infinity, 0 or negative), a book around `price` or none or a one-sided one, and the
/// bar's close (now and then zero or NaN, so that without a book the mid is unusable).
struct RandomStep {
    std::vector<Trade> trades;
    std::optional<OrderBook> b;
    double close;
};

RandomStep random_step(double price, std::mt19937_64& rng) {
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    RandomStep s;
    const int count = pick(6) == 0 ? 0 : 1 + pick(4);
    for (int i = 0; i < count; ++i) {
        Trade t;
        t.price = price * (1.0 + std::uniform_real_distribution<double>(-0.002, 0.002)(rng));
        t.size = pick(12) == 0 ? 0.0 : (1 + pick(pick(10) == 0 ? 2000 : 320)) / 64.0;
        t.sell = pick(2) == 0;
        if (pick(10) == 0) {
            const double hostile[] = {kNaN, kInf, -kInf, 0.0, -1.0};
            (pick(2) == 0 ? t.price : t.size) = hostile[pick(5)];
        }
        s.trades.push_back(t);
    }
    switch (pick(5)) {
        case 0:
            break;
        case 1:
            s.b = book({{price * 0.999, 1}}, {});
            break;
        default:
            s.b = book({{price * (1 - 0.0004 * (1 + pick(3))), 2}},
                       {{price * (1 + 0.0004 * (1 + pick(3))), 1}});
    }
    s.close = pick(8) == 0 ? (pick(2) == 0 ? 0.0 : kNaN) : price * (1.0 + 0.001 * (pick(3) - 1));
    return s;
}

TEST(TradeMembersModel, AgreeStepByStepWithAPlainComputationOnRandomStreams) {
    for (const ModelledMember& m : kModelled) {
        for (std::uint64_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(test::label(m.name, m.params) + " seed " + std::to_string(seed));
            auto h = make_handle(m.name, m.params);
            ASSERT_TRUE(h);
            std::mt19937_64 rng(seed);
            std::normal_distribution<double> ret(0.0, 0.002);
            std::vector<Print> prints;
            double price = 100.0;
            int values = 0;
            for (int i = 0; i < 400; ++i) {
                price *= std::exp(ret(rng));
                const RandomStep s = random_step(price, rng);
                const std::optional<double> got = feed(*h, s.b ? &*s.b : nullptr, s.trades, s.close);
                // The step is refused without prints, and for the book readers without a usable mid.
                double mid = s.close;
                if (s.b && !s.b->bids.empty() && !s.b->asks.empty())
                    mid = (s.b->bids[0].price + s.b->asks[0].price) / 2.0;
                const bool accepted = !s.trades.empty() &&
                                      std::all_of(s.trades.begin(), s.trades.end(), m.takes) &&
                                      (!m.reads_book || (std::isfinite(mid) && mid > 0.0));
                std::optional<double> want;
                if (accepted) {
                    for (const Trade& t : s.trades) prints.push_back({t, mid});
                    want = model(m.name, m.params.empty() ? 0.0 : m.params[0],
                                 m.params.size() > 1 ? m.params[1] : 0.0, prints);
                }
                ASSERT_EQ(got.has_value(), want.has_value()) << "step " << i;
                if (!want) continue;
                ++values;
                EXPECT_NEAR(*got, *want, 1e-9 * std::max(1.0, std::fabs(*want))) << "step " << i;
            }
            EXPECT_GT(values, 200);
        }
    }
}

}  // namespace
}  // namespace tolvane
