// Reference-series (pairs) indicators: hand-computed values on short series, every member's
// constructor rules, the degenerate windows (constant series, zero variance), and an independent
// model of every member, written as plain loops over the accepted pairs, compared step by step on
// pairs of walks with rejected inputs and a reference that stops and restarts. What every member
// must satisfy is checked by the property suite.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "handle_support.hpp"
#include "registry.hpp"

namespace tolvane {
namespace {

using test::CtorCase;
using test::kMaxPeriodText;
using test::kNone;
using test::kPeriodZeroText;
using test::label;
using test::make_handle;

// A quiet NaN; mixed_walk puts it in as a close, which every member must refuse.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// An infinite reference; mixed_walk puts it in, and accepted() refuses it under every rule.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kTiny = 1e-300;  // a count the registry reads as 0, reaching the constructor's own rule
// 2^24, the largest period the constructor cases accept: Beta builds at this value, and every
// member reports kMaxPeriodText one above it.
constexpr double kMaxPeriod = 16777216.0;

/// One step: a close and, when present, the reference value.
struct PairStep {
    // Fed as the close of a bar built by test::flat_bar.
    double close;
    // nullopt is a step without a reference; accepted() refuses such a step under every rule, and
    // the Kalman and mixed-walk tests expect no value for it.
    std::optional<double> reference;
};

// Feeds one step to the handle and returns its primary output, or nullopt when the member gives no
// value (warming up or a refused pair).
std::optional<double> step(IndicatorHandle& h, const PairStep& s) {
    Bar b = test::flat_bar(s.close);
    FeedContext ctx;
    // The context holds the address of the local bar, which lives only until this function
    // returns, so the pointer is good only for this one update.
    ctx.candle = &b;
    ctx.reference = s.reference;
    return h.update(ctx);
}

/// Steps with a reference at each, from (close, reference) pairs.
std::vector<PairStep> pairs(std::initializer_list<std::pair<double, double>> ps) {
    std::vector<PairStep> out;
    // Every (close, reference) pair becomes a step whose reference is present.
    for (const auto& [x, y] : ps) out.push_back({x, y});
    return out;
}

/// Steps whose spread close - reference is each of `spreads` (reference 0).
std::vector<PairStep> spreads(std::initializer_list<double> ss) {
    std::vector<PairStep> out;
    // With the reference at 0 the spread close − reference is the close itself, so spread members
    // can be fed their spreads directly.
    for (double s : ss) out.push_back({s, 0.0});
    return out;
}

// One hand-computed case: the member and parameters to build, the steps fed in order, and the
// expected primary value after each step.
struct ValueCase {
    const char* name;
    std::vector<double> params;
    std::vector<PairStep> steps;
    std::vector<double> want;  // per step; kNone: no value
};

// Builds a fresh handle for each case so no state carries over between cases. If a handle fails to
// build, ASSERT_TRUE returns from this helper, so the cases after it are not run.
void expect_values(const std::vector<ValueCase>& cases) {
    for (const ValueCase& c : cases) {
        auto h = make_handle(c.name, c.params);
        ASSERT_TRUE(h) << c.name;
        std::vector<std::optional<double>> got;
        for (const PairStep& s : c.steps) got.push_back(step(*h, s));
        // Compares the whole sequence at once, including where a value is absent; the label
        // carries the member and its parameters.
        test::expect_sequence(label(c.name, c.params), got, c.want);
    }
}

// ---------------------------------------------------------------------------------------------
// Hand-computed values

TEST(Pairs, LevelRegressionsOnShortSeries) {
    // (1, 1) then (3, 2): cov 0.5, var of the reference 0.25, so beta 2, alpha -1, correlation 1.
    const auto rising = pairs({{1, 1}, {3, 2}});
    // A constant reference: no slope, and Alpha falls back to mean(close) - r.
    const auto flat_reference = pairs({{1, 5}, {3, 5}, {4, 5}});
    // A window of 2 gives nothing at the first step. On rising, the intercept is mean close 2 − 2
    // × mean reference 1.5 = −1, so the spread is 3 − (2·2 − 1) = 0. Alpha is 2 − (2·(1.5 − 0.5) +
    // 0.5) = −0.5 and Treynor (2 − 0.5) / 2 = 0.75. On flat_reference the slope is 0, so the
    // spread is the newest close minus the window's mean close.
    expect_values({
        {"Beta", {2}, rising, {kNone, 2.0}},
        {"PearsonCorrelation", {2}, rising, {kNone, 1.0}},
        {"BetaNeutralSpread", {2}, rising, {kNone, 0.0}},
        {"Alpha", {2, 0.5}, rising, {kNone, 2.0 - (2.0 * (1.5 - 0.5) + 0.5)}},
        {"TreynorRatio", {2, 0.5}, rising, {kNone, (2.0 - 0.5) / 2.0}},
        {"Beta", {2}, flat_reference, {kNone, 0.0, 0.0}},
        {"PearsonCorrelation", {2}, flat_reference, {kNone, 0.0, 0.0}},
        {"BetaNeutralSpread", {2}, flat_reference, {kNone, 3.0 - 2.0, 4.0 - 3.5}},
        {"Alpha", {2, 0.5}, flat_reference, {kNone, 2.0 - 0.5, 3.5 - 0.5}},
        {"TreynorRatio", {2, 0.5}, flat_reference, {kNone, 0.0, 0.0}},
        // Opposite moves after the window slides: correlation -1, slope -2.
        {"PearsonCorrelation", {2}, pairs({{1, 1}, {3, 2}, {1, 3}}), {kNone, 1.0, -1.0}},
        {"Beta", {2}, pairs({{1, 1}, {3, 2}, {1, 3}}), {kNone, 2.0, -2.0}},
    });
}

// The first pair only sets the base for the changes, so a window of 2 changes needs 3 pairs, and
// two absent values lead each sequence.
TEST(Pairs, ChangeBasedMembersStoreTheFirstPairAndWorkOnChanges) {
    // Changes (2, 1), (2, -1), (-4, 1) of the pairs below.
    const auto walk = pairs({{1, 1}, {3, 2}, {5, 1}, {1, 2}});
    // Covariance and correlation of the first window are 0, because the close changes 2, 2 have no
    // variance. Hasbrouck's share is vx / (vx + vy) of the change variances, or 0.5 when both are
    // 0. Closes 10, 11, 13 give changes 1, 2, so vx is 0.25 and vy is 0.
    expect_values({
        // Window of 2 changes: cov of (2,1),(2,-1) = 0; of (2,-1),(-4,1) = -3.
        {"RollingCovariance", {2}, walk, {kNone, kNone, 0.0, -3.0}},
        {"RollingCorrelation", {2}, walk, {kNone, kNone, 0.0, -1.0}},
        // Log returns: ln 2 on ln 4, then ln 4 on ln(1/2): slope (ln 4 - ln 2) / (ln(1/2) - ln 4).
        {"PairwiseBeta",
         {2},
         pairs({{1, 1}, {2, 4}, {8, 2}}),
         {kNone, kNone, (std::log(4.0) - std::log(2.0)) / (std::log(0.5) - std::log(4.0))}},
        // Closes 10, 11, 13 against a constant reference: all the change variance is the close's.
        {"HasbrouckInformationShare", {2}, pairs({{10, 7}, {11, 7}, {13, 7}}), {kNone, kNone, 1.0}},
        {"HasbrouckInformationShare", {2}, pairs({{10, 7}, {10, 7}, {10, 7}}), {kNone, kNone, 0.5}},
        // The reference moves twice as far: vx = 0.25 against vy = 1.
        {"HasbrouckInformationShare", {2}, pairs({{10, 7}, {11, 9}, {13, 13}}), {kNone, kNone, 0.2}},
    });
}

TEST(Pairs, RankCorrelationsShareTiedRanks) {
    // The closes rank 1, 2, 3 and the references 10, 30, 20 rank 1, 3, 2.
    const auto swapped = pairs({{1, 10}, {2, 30}, {3, 20}});
    // The references 5, 5, 6 rank 1.5, 1.5, 3, with a mean rank of 2 like the closes.
    const auto tied = pairs({{1, 5}, {2, 5}, {3, 6}});
    expect_values({
        // Ranks (1, 2, 3) against (1, 3, 2).
        {"SpearmanCorrelation", {3}, swapped, {kNone, kNone, 0.5}},
        // The tied references rank 1.5 each: cov 0.5, variances 2/3 and 1/2.
        {"SpearmanCorrelation", {3}, tied, {kNone, kNone, 0.5 / std::sqrt(2.0 / 3.0 * 0.5)}},
        // Two concordant position pairs, one discordant.
        {"KendallTau", {3}, swapped, {kNone, kNone, 1.0 / 3.0}},
        // One pair tied in the reference: (2 - 0) / sqrt((3 - 1)(3 - 0)).
        {"KendallTau", {3}, tied, {kNone, kNone, 2.0 / std::sqrt(6.0)}},
        // A constant series: no ranking at all.
        {"SpearmanCorrelation", {2}, pairs({{1, 5}, {2, 5}}), {kNone, 0.0}},
        {"KendallTau", {2}, pairs({{1, 5}, {2, 5}}), {kNone, 0.0}},
    });
}

// Fed through spreads(), so each listed number is the spread at that step.
TEST(Pairs, SpreadStatisticsOnShortSeries) {
    // ln 2, used for the OU half-life.
    const double ln2 = 0.6931471805599453;
    // InformationRatio divides the mean spread by the sample deviation: spreads 1, 3 give mean 2
    // and variance 2. VarianceRatio on 0, 1, 0, 1: the steps 1, −1, 1 have variance 8/9, and the
    // two 2-step sums are both 0, with variance 4/9, so 4/9 / (2 · 8/9) = 0.25. On 0, 1, 2, 3 the
    // steps have no variance, so the value is 1. DistanceSsd scales each series by its first
    // value: 1, 1.5 against 1, 1.25.
    expect_values({
        {"InformationRatio", {2}, spreads({1, 3}), {kNone, 2.0 / std::sqrt(2.0)}},
        {"InformationRatio", {2}, spreads({3, 3}), {kNone, 0.0}},
        // Spreads 1, 0.5, 0.2: steps -0.5, -0.3 on levels 1, 0.5 give b = -0.4.
        {"OuHalfLife", {3}, spreads({1, 0.5, 0.2}), {kNone, kNone, ln2 / 0.4}},
        // A spread moving away from its mean (b >= 0) has no half-life; nor has a constant one.
        {"OuHalfLife", {3}, spreads({1, 2, 4}), {kNone, kNone, 0.0}},
        {"OuHalfLife", {3}, spreads({2, 2, 2}), {kNone, kNone, 0.0}},
        // Levels 1, 2 followed by 2, 4: slope 2.
        {"SpreadAr1Coefficient", {3}, spreads({1, 2, 4}), {kNone, kNone, 2.0}},
        {"SpreadAr1Coefficient", {3}, spreads({2, 2, 5}), {kNone, kNone, 0.0}},
        {"VarianceRatio", {4, 2}, spreads({0, 1, 0, 1}), {kNone, kNone, kNone, 0.25}},
        {"VarianceRatio", {4, 2}, spreads({0, 1, 2, 3}), {kNone, kNone, kNone, 1.0}},
        // Lags 1 and 2 give msd 1 and 4: slope 2, value 1.
        {"SpreadHurst",
         {8},
         spreads({0, 1, 2, 3, 4, 5, 6, 7}),
         {kNone, kNone, kNone, kNone, kNone, kNone, kNone, 1.0}},
        {"SpreadHurst",
         {8},
         spreads({3, 3, 3, 3, 3, 3, 3, 3}),
         {kNone, kNone, kNone, kNone, kNone, kNone, kNone, 0.5}},
        // Lag 1 has msd 1, lag 2 has msd 0 and is left out: one point, 0.5.
        {"SpreadHurst",
         {8},
         spreads({0, 1, 0, 1, 0, 1, 0, 1}),
         {kNone, kNone, kNone, kNone, kNone, kNone, kNone, 0.5}},
        {"DistanceSsd", {2}, pairs({{2, 4}, {3, 5}}), {kNone, (1.5 - 1.25) * (1.5 - 1.25)}},
        {"DistanceSsd", {2}, pairs({{0, 4}, {3, 5}}), {kNone, 0.0}},
        {"DistanceSsd", {2}, pairs({{2, 0}, {3, 5}}), {kNone, 0.0}},
    });
}

// Reads every output field of the handle and compares each with a relative tolerance of 1e-12
// scaled by max(1, |want|). A field count that differs ends the helper before any field is
// compared.
void expect_outputs(const IndicatorHandle& h, const std::vector<double>& want) {
    const auto got = test::values_of(h);
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], want[i], 1e-12 * std::max(1.0, std::fabs(want[i]))) << "field " << i;
}

// num_std 2 over a window of 2; the fields come in the order middle, upper, lower, percent_b.
TEST(Pairs, SpreadBollingerBandsAroundTheSpread) {
    auto h = make_handle("SpreadBollingerBands", {2, 2});
    ASSERT_TRUE(h);
    EXPECT_FALSE(step(*h, {1.0, 0.0}));
    // Spreads 1 and 3 have mean 2 and population deviation 1, so the bands are 2 ± 2·1 and %B is
    // (3 − 0) / (4 − 0) = 0.75.
    EXPECT_EQ(step(*h, {5.0, 2.0}), 2.0);  // spreads 1 and 3
    expect_outputs(*h, {2.0, 4.0, 0.0, 0.75});
    step(*h, {3.0, 0.0});  // spreads 3, 3: no width
    expect_outputs(*h, {3.0, 3.0, 3.0, 0.5});
}

// Spreads around 1e17 that differ by 1: the deviation is not 0, yet too small against the mean to
// separate the bands in doubles. %B is then 0.5, as for coinciding bands, instead of an infinity or
// NaN from dividing by their zero width.
TEST(Pairs, SpreadBollingerPercentBIsAHalfWhenTheBandsCoincide) {
    // num_std 1e-3, so the bands sit only about a thousandth of the deviation from the middle.
    auto h = make_handle("SpreadBollingerBands", {2, 1e-3});
    ASSERT_TRUE(h);
    step(*h, {1e17, 0.0});
    // 1e17 + 16 is the next double above 1e17, and the band offset of about 0.008 is far below
    // that spacing, so upper and lower round onto the middle.
    ASSERT_TRUE(step(*h, {1e17 + 16, 0.0}));
    const auto out = test::values_of(*h);
    ASSERT_EQ(out.size(), 4u);
    // Checks that the setup really produced coinciding bands; without that the %B check proves
    // nothing.
    EXPECT_EQ(out[1], out[2]) << "the bands should coincide for this case to mean anything";
    EXPECT_EQ(out[3], 0.5);
}

// The fields are hedge_ratio, intercept and spread; the spread is the innovation before the
// update.
TEST(Pairs, KalmanHedgeRatioFirstStepsByHand) {
    // delta 0.5 gives Q = 1; R = 1.
    auto h = make_handle("KalmanHedgeRatio", {0.5, 1.0});
    ASSERT_TRUE(h);
    // P starts at zero, and Q is not added before the first pair, so the gain is 0. The state
    // stays (0, 0) and the innovation is the close 5 itself.
    EXPECT_EQ(step(*h, {5.0, 2.0}), 0.0);
    expect_outputs(*h, {0.0, 0.0, 5.0});
    // P = I now: h = (2, 1), S = (1 + 2 * 2) + 1 = 6, gains (1/3, 1/6), innovation 4.
    ASSERT_TRUE(step(*h, {4.0, 2.0}));
    // The innovation 4 − (0 + 2·0) = 4 moves the hedge ratio by 4·(1/3) and the intercept by
    // 4·(1/6).
    expect_outputs(*h, {4.0 / 3.0, 2.0 / 3.0, 4.0});
    // No reference, then a pair that overflows the filter: neither changes the state.
    EXPECT_FALSE(step(*h, {4.0, std::nullopt}));
    // The prediction −1e308 − (2/3 + 1e308 · 4/3) overflows, so the step is refused like a missing
    // reference.
    EXPECT_FALSE(step(*h, {-1e308, 1e308}));
    expect_outputs(*h, {4.0 / 3.0, 2.0 / 3.0, 4.0});
    // The twin sees only the two accepted pairs. Equal answers on the next pair show that the
    // refused steps left the hidden covariance unchanged as well as the outputs.
    auto twin = make_handle("KalmanHedgeRatio", {0.5, 1.0});
    step(*twin, {5.0, 2.0});
    step(*twin, {4.0, 2.0});
    EXPECT_EQ(step(*h, {3.0, 1.0}), step(*twin, {3.0, 1.0}));
}

TEST(Pairs, RelativeStrengthAcceptsANegativeReferenceButNotZero) {
    // A moving average of 1 and an RSI of 1; the fields are ratio, ratio_ma and ratio_rsi.
    auto h = make_handle("RelativeStrengthAB", {1, 1});
    ASSERT_TRUE(h);
    EXPECT_FALSE(step(*h, {4.0, 2.0}));  // ratio 2: the RSI needs a change
    EXPECT_FALSE(step(*h, {3.0, 0.0}));  // refused
    // Ratio -3: a loss of 5, so RSI 0; the average of one is the ratio.
    EXPECT_EQ(step(*h, {3.0, -1.0}), -3.0);
    // The moving average of one ratio is the ratio itself, and the only change is a loss, so the
    // RSI is 0.
    expect_outputs(*h, {-3.0, -3.0, 0.0});
    // A ratio that overflows is refused like a zero reference.
    EXPECT_FALSE(step(*h, {1e300, 1e-300}));
    // Ratio -1: a gain of 2 after a loss of 5 (Wilder's step of 1 keeps only the newest).
    EXPECT_EQ(step(*h, {1.0, -1.0}), -1.0);
    // With period 1, Wilder's blend (old · 0 + new) / 1 keeps only the newest change, a gain of 2,
    // so the RSI is 100.
    expect_outputs(*h, {-1.0, -1.0, 100.0});
}

TEST(Pairs, LogMembersIgnorePairsWithAZeroOrNegativeValue) {
    // Needs 3 + 2 − 1 = 4 accepted pairs before its first value.
    auto z = make_handle("PairSpreadZScore", {3, 2});
    // Needs 3 accepted pairs, which give the 2 log returns of its window.
    auto b = make_handle("PairwiseBeta", {2});
    ASSERT_TRUE(z && b);
    // Steps 1, 3 and 5 have a zero close, a negative reference and a negative close, so both
    // members refuse them; steps 0, 2, 4 and 6 are accepted.
    const std::vector<PairStep> walk{{10, 5}, {0, 5}, {11, 5.5}, {12, -1}, {10.5, 5.2}, {-3, 4}, {11.5, 5.9}};
    std::vector<std::optional<double>> zs, bs;
    for (const PairStep& s : walk) {
        zs.push_back(step(*z, s));
        bs.push_back(step(*b, s));
    }
    // Four accepted pairs: the z-score's first value comes at the fourth (3 + 2 - 1).
    const std::vector<bool> z_has{false, false, false, false, false, false, true};
    // PairwiseBeta: three accepted pairs give two returns, its window.
    const std::vector<bool> b_has{false, false, false, false, true, false, true};
    // Checks only whether a value is present, which shows that refused steps neither count toward
    // the warmup nor give a value.
    for (std::size_t i = 0; i < walk.size(); ++i) {
        EXPECT_EQ(zs[i].has_value(), z_has[i]) << "PairSpreadZScore step " << i;
        EXPECT_EQ(bs[i].has_value(), b_has[i]) << "PairwiseBeta step " << i;
    }
}

// A change whose square overflows enters the running sums as infinity; once it has left the window,
// the sums are finite again (recomputed from the changes held) instead of NaN for good.
TEST(Pairs, InformationShareRecoversFromAnOverflowingChange) {
    // A window of 3 changes.
    auto h = make_handle("HasbrouckInformationShare", {3});
    auto fresh = make_handle("HasbrouckInformationShare", {3});
    ASSERT_TRUE(h && fresh);
    // The changes 1e300 − 10 and −2e300 are finite, but their squares overflow to infinity in the
    // running sums.
    for (const PairStep& s : pairs({{10, 7}, {1e300, 7}, {-1e300, 7}, {10, 7}})) step(*h, s);
    // The tail gives four more changes, so the window's last three changes come from the tail
    // alone.
    const auto tail = pairs({{11, 8}, {13, 7}, {12, 9}, {14, 10}});
    // fresh starts from the same pair (10, 7) that ended h's prefix, so its changes over the tail
    // match h's exactly.
    step(*fresh, {10, 7});
    std::optional<double> got, want;
    for (const PairStep& s : tail) {
        got = step(*h, s);
        want = step(*fresh, s);
    }
    ASSERT_TRUE(got && want);
    EXPECT_NEAR(*got, *want, 1e-12);
}

TEST(Pairs, LeadLagPicksTheLeadingReference) {
    // Closes at positions 1 ... 3 are 2, 4, 3; the references one step earlier are the same values,
    // so the offset -1 (the reference leading) correlates perfectly and wins.
    auto h = make_handle("LeadLagCrossCorrelation", {3, 1});
    ASSERT_TRUE(h);
    const auto walk = pairs({{1, 2}, {2, 4}, {4, 3}, {3, 9}, {5, 1}});
    std::optional<double> last;
    // The first four steps are still warming up; only the fifth gives a value.
    for (const PairStep& s : walk) last = step(*h, s);
    ASSERT_TRUE(last);
    EXPECT_NEAR(*last, 1.0, 1e-15);
    // The member has a single output field, the correlation itself.
    EXPECT_EQ(test::values_of(*h), std::vector<double>{*last});
}

TEST(Pairs, RegressionMembersFallBackWhenTheFitFails) {
    // Constant series: the normal equations are singular, so the fits fail.
    std::vector<PairStep> flat(8, PairStep{5.0, 3.0});
    auto granger = make_handle("GrangerCausality", {5, 1});
    auto coint = make_handle("Cointegration", {6, 1});
    ASSERT_TRUE(granger && coint);
    std::optional<double> g, c;
    for (const PairStep& s : flat) {
        g = step(*granger, s);
        c = step(*coint, s);
    }
    EXPECT_EQ(g, 0.0);
    EXPECT_EQ(c, 0.0);  // no slope on a constant reference
    // With no slope the intercept is the mean close 5, so the newest spread is 5 − 5 = 0, and the
    // failed ADF fit leaves its statistic at 0.
    EXPECT_EQ(test::values_of(*coint), (std::vector<double>{0.0, 0.0, 0.0}));
    // A close that the previous reference predicts exactly: the unrestricted fit leaves (next to)
    // nothing, so F is huge (or +inf when the residuals cancel exactly), never 0 or NaN.
    auto lead = make_handle("GrangerCausality", {8, 1});
    ASSERT_TRUE(lead);
    const double refs[] = {3, 7, 2, 9, 4, 8, 1, 6, 5};
    std::optional<double> f;
    // Step i has close refs[i − 1] and reference refs[i], so each close equals the reference of
    // the step before it: a lag-1 regression on the reference fits exactly.
    for (std::size_t i = 1; i < std::size(refs); ++i) f = step(*lead, {refs[i - 1], refs[i]});
    ASSERT_TRUE(f);
    // Eight steps fill the window of 8, so a value is present at the last one.
    EXPECT_GT(*f, 1e6);
}

// ---------------------------------------------------------------------------------------------
// Constructor rules

TEST(Pairs, ConstructorRulesInOrderWithTheirTexts) {
    // Shared by the Kalman cases that expect the delta message.
    const char* kDelta = "invalid parameter: kalman hedge ratio needs delta in (0, 1)";
    const char* kObsVar = "invalid parameter: kalman hedge ratio needs observation_var > 0";
    // Each case is a member, its parameters, and the message it should produce, or nullptr where
    // it should build. When several parameters are bad, the earlier one is reported. LeadLag {1,
    // kTiny} reports the window, PairSpreadZScore {1, 1} reports beta_period, and
    // RelativeStrengthAB {kMaxPeriod + 1, kTiny} reports the maximum rather than the zero RSI
    // period. The pairs at each rule's edge (Cointegration 5/6, Granger 7/8, VarianceRatio 5/6)
    // show which side each bound falls on.
    const CtorCase cases[] = {
        {"Alpha", {1, 0.0}, "invalid period: alpha needs period >= 2"},
        {"Alpha", {kTiny, 0.0}, "invalid period: alpha needs period >= 2"},
        {"Alpha", {kMaxPeriod + 1, 0.0}, kMaxPeriodText},
        {"Alpha", {2, -5.0}, nullptr},
        {"Beta", {1}, "invalid period: beta needs period >= 2"},
        {"Beta", {kMaxPeriod + 1}, kMaxPeriodText},
        {"Beta", {kMaxPeriod}, nullptr},
        {"BetaNeutralSpread", {1}, "invalid period: beta-neutral spread needs period >= 2"},
        {"BetaNeutralSpread", {kMaxPeriod + 1}, kMaxPeriodText},
        {"Cointegration", {5, 1}, "invalid period: cointegration needs period >= 2*adf_lags + 4"},
        {"Cointegration", {6, 1}, nullptr},
        {"Cointegration", {9, 3}, "invalid period: cointegration needs period >= 2*adf_lags + 4"},
        // 2 * adf_lags + 4 would wrap round to 2 in 64 bits; it is held at the largest count instead.
        {"Cointegration",
         {8, 9223372036854775807.0},
         "invalid period: cointegration needs period >= 2*adf_lags + 4"},
        {"Cointegration", {kMaxPeriod + 1, 1}, kMaxPeriodText},
        {"DistanceSsd", {1}, "invalid period: distance SSD needs period >= 2"},
        {"DistanceSsd", {kMaxPeriod + 1}, kMaxPeriodText},
        {"GrangerCausality", {10, kTiny}, "invalid period: granger causality needs lag >= 1"},
        {"GrangerCausality", {10, kMaxPeriod + 1}, kMaxPeriodText},
        {"GrangerCausality", {7, 2}, "invalid period: granger causality needs period >= 3*lag + 2"},
        {"GrangerCausality", {8, 2}, nullptr},
        {"GrangerCausality", {kMaxPeriod + 1, 2}, kMaxPeriodText},
        {"HasbrouckInformationShare", {1}, "invalid period: information share needs period >= 2"},
        {"HasbrouckInformationShare", {kMaxPeriod + 1}, kMaxPeriodText},
        {"InformationRatio", {1}, "invalid period: information ratio needs period >= 2"},
        {"InformationRatio", {kMaxPeriod + 1}, kMaxPeriodText},
        {"KalmanHedgeRatio", {0.0, 1.0}, kDelta},
        {"KalmanHedgeRatio", {1.0, 1.0}, kDelta},
        {"KalmanHedgeRatio", {-0.5, 0.0}, kDelta},  // delta is checked first
        {"KalmanHedgeRatio", {0.5, 0.0}, kObsVar},
        {"KalmanHedgeRatio", {0.5, -1.0}, kObsVar},
        {"KalmanHedgeRatio", {0.999, 1e-9}, nullptr},
        {"KendallTau", {1}, "invalid period: Kendall tau needs period >= 2"},
        {"KendallTau", {kMaxPeriod + 1}, kMaxPeriodText},
        {"LeadLagCrossCorrelation",
         {1, kTiny},
         "invalid period: lead-lag cross-correlation needs window >= 2"},
        {"LeadLagCrossCorrelation", {kMaxPeriod + 1, kTiny}, kMaxPeriodText},
        {"LeadLagCrossCorrelation",
         {2, kTiny},
         "invalid period: lead-lag cross-correlation needs max_lag >= 1"},
        {"LeadLagCrossCorrelation", {2, kMaxPeriod + 1}, kMaxPeriodText},
        {"LeadLagCrossCorrelation", {2, 1}, nullptr},
        {"OuHalfLife", {2}, "invalid period: OU half-life needs period >= 3"},
        {"OuHalfLife", {kMaxPeriod + 1}, kMaxPeriodText},
        {"PairSpreadZScore", {1, 1}, "invalid period: pair spread z-score needs beta_period >= 2"},
        {"PairSpreadZScore", {kMaxPeriod + 1, 1}, kMaxPeriodText},
        {"PairSpreadZScore", {2, 1}, "invalid period: pair spread z-score needs z_period >= 2"},
        {"PairSpreadZScore", {2, kMaxPeriod + 1}, kMaxPeriodText},
        {"PairwiseBeta", {1}, "invalid period: pairwise beta needs period >= 2"},
        {"PairwiseBeta", {kMaxPeriod + 1}, kMaxPeriodText},
        {"PearsonCorrelation", {1}, "invalid period: pearson correlation needs period >= 2"},
        {"PearsonCorrelation", {kMaxPeriod + 1}, kMaxPeriodText},
        {"RelativeStrengthAB", {kTiny, kTiny}, kPeriodZeroText},
        {"RelativeStrengthAB", {kMaxPeriod + 1, kTiny}, kMaxPeriodText},
        {"RelativeStrengthAB", {1, kTiny}, kPeriodZeroText},
        {"RelativeStrengthAB", {1, kMaxPeriod + 1}, kMaxPeriodText},
        {"RelativeStrengthAB", {1, 1}, nullptr},
        {"RollingCorrelation", {1}, "invalid period: rolling correlation needs period >= 2"},
        {"RollingCorrelation", {kMaxPeriod + 1}, kMaxPeriodText},
        {"RollingCovariance", {1}, "invalid period: rolling covariance needs period >= 2"},
        {"RollingCovariance", {kMaxPeriod + 1}, kMaxPeriodText},
        {"SpearmanCorrelation", {1}, "invalid period: spearman correlation needs period >= 2"},
        {"SpearmanCorrelation", {kMaxPeriod + 1}, kMaxPeriodText},
        {"SpreadAr1Coefficient", {2}, "invalid period: AR(1) spread coefficient needs period >= 3"},
        {"SpreadAr1Coefficient", {kMaxPeriod + 1}, kMaxPeriodText},
        {"SpreadBollingerBands", {1, -1.0}, "invalid period: spread bollinger bands needs period >= 2"},
        {"SpreadBollingerBands", {kMaxPeriod + 1, -1.0}, kMaxPeriodText},
        {"SpreadBollingerBands", {2, 0.0}, "invalid parameter: spread bollinger bands needs num_std > 0"},
        {"SpreadBollingerBands", {2, -2.0}, "invalid parameter: spread bollinger bands needs num_std > 0"},
        {"SpreadHurst", {7}, "invalid period: spread Hurst needs period >= 8"},
        {"SpreadHurst", {kMaxPeriod + 1}, kMaxPeriodText},
        {"TreynorRatio", {1, 0.0}, "invalid period: treynor ratio needs period >= 2"},
        {"TreynorRatio", {kMaxPeriod + 1, 0.0}, kMaxPeriodText},
        {"VarianceRatio", {2, 1}, "invalid period: variance ratio needs q >= 2"},
        {"VarianceRatio", {2, kMaxPeriod + 1}, kMaxPeriodText},
        {"VarianceRatio", {5, 4}, "invalid period: variance ratio needs period >= q + 2"},
        {"VarianceRatio", {6, 4}, nullptr},
        {"VarianceRatio", {kMaxPeriod + 1, 4}, kMaxPeriodText},
    };
    // Builds each case and checks its outcome.
    test::expect_constructor_cases(cases);
}

// Warmups of members whose wait comes from more than one parameter.
TEST(Pairs, WarmupsOfTheComposedMembers) {
    struct Case {
        const char* name;
        std::vector<double> params;
        std::uint64_t warmup;
    };
    // LeadLag waits window + 2 · max_lag, so {5, 2} waits 9 and the largest pair waits 3·2^24
    // without overflow. PairSpreadZScore waits beta_period + z_period − 1. RelativeStrengthAB
    // waits max(ma, rsi + 1). Hasbrouck waits period + 1 for its base pair, and Cointegration just
    // its period.
    const Case cases[] = {
        {"LeadLagCrossCorrelation", {5, 2}, 9},
        {"LeadLagCrossCorrelation", {kMaxPeriod, kMaxPeriod}, 3 * 16777216ull},
        {"PairSpreadZScore", {3, 2}, 4},
        {"RelativeStrengthAB", {14, 14}, 15},
        {"RelativeStrengthAB", {30, 14}, 30},
        {"HasbrouckInformationShare", {kMaxPeriod}, 16777217},
        {"Cointegration", {kMaxPeriod, 1}, 16777216},
    };
    for (const Case& c : cases) {
        auto h = make_handle(c.name, c.params);
        ASSERT_TRUE(h) << c.name;
        EXPECT_EQ(h->warmup_period(), c.warmup) << label(c.name, c.params);
    }
}

// ---------------------------------------------------------------------------------------------
// Independent model
//
// Every member again, written from its description as plain loops over the list of pairs it has
// accepted so far; nothing from the library. Each answers the outputs after the newest pair (the
// primary value first), or nothing while warming up.

using Pair = std::pair<double, double>;  // (close, reference)
using History = std::vector<Pair>;
using Outputs = std::optional<std::vector<double>>;

// The newest n entries. n must not exceed h.size(), so every caller checks the size first; it also
// serves the change lists, which share the type.
std::vector<Pair> last(const History& h, std::size_t n) {
    return std::vector<Pair>(h.end() - static_cast<std::ptrdiff_t>(n), h.end());
}

// A plain mean that divides by the count.
double mean_of(const std::vector<double>& v) {
    double s = 0.0;
    for (double x : v) s += x;
    return s / static_cast<double>(v.size());
}

// The closes of a window, in order.
std::vector<double> firsts(const std::vector<Pair>& w) {
    std::vector<double> out;
    for (const auto& p : w) out.push_back(p.first);
    return out;
}

// The references of a window, in order.
std::vector<double> seconds(const std::vector<Pair>& w) {
    std::vector<double> out;
    for (const auto& p : w) out.push_back(p.second);
    return out;
}

/// Population covariance of two lists (the variance when both are the same list).
double pop_cov(const std::vector<double>& a, const std::vector<double>& b) {
    // Divides by the count, not count − 1; InformationRatio rescales by n / (n − 1) where it needs
    // the sample variance.
    const double ma = mean_of(a), mb = mean_of(b);
    double s = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i) s += (a[i] - ma) * (b[i] - mb);
    return s / static_cast<double>(a.size());
}

// The slope of a regressed on b, cov(a, b) / var(b), or 0 when b is constant. This fallback is why
// the flat_reference Beta case expects 0.
double slope_of(const std::vector<double>& a, const std::vector<double>& b) {
    const double vb = pop_cov(b, b);
    return vb == 0.0 ? 0.0 : pop_cov(a, b) / vb;
}

// 0 when either list is constant. The clamp keeps rounding from pushing the ratio past ±1, which
// matches the exact ±1 the hand cases expect.
double correlation_of(const std::vector<double>& a, const std::vector<double>& b) {
    const double p = pop_cov(a, a) * pop_cov(b, b);
    if (p == 0.0) return 0.0;
    return std::clamp(pop_cov(a, b) / std::sqrt(p), -1.0, 1.0);
}

// Wraps one value as the outputs of a single-field member.
Outputs one(double v) {
    return std::vector<double>{v};
}

/// Changes from each accepted pair to the next.
std::vector<Pair> changes(const History& h) {
    // n pairs give n − 1 changes, and fewer than two give none, so change-based models wait one
    // pair more than their window.
    std::vector<Pair> out;
    for (std::size_t i = 1; i < h.size(); ++i)
        out.emplace_back(h[i].first - h[i - 1].first, h[i].second - h[i - 1].second);
    return out;
}

// Close − reference over the newest n pairs.
std::vector<double> window_spreads(const History& h, std::size_t n) {
    std::vector<double> s;
    for (const auto& [x, y] : last(h, n)) s.push_back(x - y);
    return s;
}

/// Solves a small dense system by Gauss-Jordan elimination with partial pivoting; false when
/// singular. A different method from the library's on purpose.
bool solve_dense(std::vector<std::vector<double>> a, std::vector<double> b, std::vector<double>& x) {
    // a and b are taken by value, so least_squares can solve the same normal matrix twice.
    const std::size_t k = b.size();
    for (std::size_t c = 0; c < k; ++c) {
        std::size_t piv = c;
        for (std::size_t r = c + 1; r < k; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[piv][c])) piv = r;
        // An absolute pivot threshold: a column whose largest remaining entry is below 1e-12
        // counts as singular, and the fit reports failure.
        if (std::fabs(a[piv][c]) < 1e-12) return false;
        std::swap(a[c], a[piv]);
        std::swap(b[c], b[piv]);
        // Clears the column above and below the pivot (Jordan rather than Gauss), so no back
        // substitution is needed at the end.
        for (std::size_t r = 0; r < k; ++r) {
            if (r == c) continue;
            const double f = a[r][c] / a[c][c];
            // Columns left of c are already zero in the pivot row, so the update can start at c.
            for (std::size_t j = c; j < k; ++j) a[r][j] -= f * a[c][j];
            b[r] -= f * b[c];
        }
    }
    x.assign(k, 0.0);
    // Only the diagonal is left, so each unknown is its right-hand side over its pivot.
    for (std::size_t i = 0; i < k; ++i) x[i] = b[i] / a[i][i];
    return true;
}

/// Least squares of rows (response, regressors): coefficients, SSR and the first diagonal entry of
/// the inverse of Z'Z; false when the fit fails.
struct Fit {
    std::vector<double> coef;
    double ssr = 0.0;
    // Cointegration uses this with SSR to get the standard error of the coefficient on the lagged
    // level.
    double inverse00 = 0.0;
};

// Builds the normal equations Z'Z and Z'r from the rows. The rows must be non-empty, since the
// regressor count is read from the first row.
bool least_squares(const std::vector<std::pair<double, std::vector<double>>>& rows, Fit& fit) {
    const std::size_t k = rows.front().second.size();
    std::vector<std::vector<double>> m(k, std::vector<double>(k, 0.0));
    std::vector<double> v(k, 0.0);
    for (const auto& [r, z] : rows)
        for (std::size_t i = 0; i < k; ++i) {
            v[i] += r * z[i];
            for (std::size_t j = 0; j < k; ++j) m[i][j] += z[i] * z[j];
        }
    if (!solve_dense(m, v, fit.coef)) return false;
    fit.ssr = 0.0;
    // The SSR comes from the residuals of the fitted coefficients, not from the normal equations.
    for (const auto& [r, z] : rows) {
        double f = 0.0;
        for (std::size_t i = 0; i < k; ++i) f += z[i] * fit.coef[i];
        fit.ssr += (r - f) * (r - f);
    }
    // Solving Z'Z · col = e0 gives the first column of the inverse; its first entry is the one
    // kept. The result of this solve is not checked, because the same matrix has already solved
    // above.
    std::vector<double> e(k, 0.0), col;
    e[0] = 1.0;
    solve_dense(m, e, col);
    fit.inverse00 = col[0];
    return true;
}

// Seeds the averages with the plain mean of the first n changes, then blends each later change as
// (old · (n − 1) + new) / n. With n = 1 and changes −5, +2, the loss seeds at 5, then the gain
// becomes 2 and the loss 0, giving 100. With no movement at all the value is 50. xs needs at least
// n + 1 values for the seed to be complete.
double wilder_rsi(const std::vector<double>& xs, std::size_t n) {
    double gain = 0.0, loss = 0.0;
    for (std::size_t i = 1; i < xs.size(); ++i) {
        const double d = xs[i] - xs[i - 1];
        const double g = d > 0 ? d : 0.0, l = d < 0 ? -d : 0.0;
        if (i <= n) {
            gain += g / static_cast<double>(n);
            loss += l / static_cast<double>(n);
        } else {
            gain = (gain * static_cast<double>(n - 1) + g) / static_cast<double>(n);
            loss = (loss * static_cast<double>(n - 1) + l) / static_cast<double>(n);
        }
    }
    return gain + loss == 0.0 ? 50.0 : 100.0 * gain / (gain + loss);
}

// Which finite pairs with a reference a member takes: any at all, both values positive (the log
// members), or a non-zero reference (the ratio member).
enum class Rule { Finite, Positive, Ratio };

// The rule picks the steps the member must refuse, and the model turns the accepted history into
// the expected outputs, primary value first.
struct ModelCase {
    const char* name;
    std::vector<double> params;
    Rule rule;
    std::function<Outputs(const History&)> model;
    // Relative tolerance, scaled by max(1, |want|) at comparison time.
    double tolerance = 1e-9;
};

std::vector<ModelCase> model_cases() {
    std::vector<ModelCase> cases;
    // Windows 2, 5 and 20; r = 0.3 is the rate given to Alpha and TreynorRatio.
    for (std::size_t n : {2u, 5u, 20u}) {
        const double r = 0.3;
        cases.push_back({"Beta", {double(n)}, Rule::Finite, [n](const History& h) -> Outputs {
                             if (h.size() < n) return std::nullopt;
                             const auto w = last(h, n);
                             return one(slope_of(firsts(w), seconds(w)));
                         }});
        cases.push_back({"PearsonCorrelation", {double(n)}, Rule::Finite, [n](const History& h) -> Outputs {
                             if (h.size() < n) return std::nullopt;
                             const auto w = last(h, n);
                             return one(correlation_of(firsts(w), seconds(w)));
                         }});
        // The newest close's residual from the line fitted over the window: close − (reference ·
        // slope + intercept).
        cases.push_back({"BetaNeutralSpread",
                         {double(n)},
                         Rule::Finite,
                         [n](const History& h) -> Outputs {
                             if (h.size() < n) return std::nullopt;
                             const auto w = last(h, n);
                             const double b = slope_of(firsts(w), seconds(w));
                             const double a = mean_of(firsts(w)) - b * mean_of(seconds(w));
                             return one(h.back().first - (h.back().second * b + a));
                         },
                         1e-7});  // a difference of levels around 100
        // When the references are constant there is no slope, and the value is mean close − r.
        // Otherwise it is mean close − (slope · (mean reference − r) + r).
        cases.push_back({"Alpha", {double(n), r}, Rule::Finite, [n, r](const History& h) -> Outputs {
                             if (h.size() < n) return std::nullopt;
                             const auto w = last(h, n);
                             if (pop_cov(seconds(w), seconds(w)) == 0.0) return one(mean_of(firsts(w)) - r);
                             const double b = slope_of(firsts(w), seconds(w));
                             return one(mean_of(firsts(w)) - (b * (mean_of(seconds(w)) - r) + r));
                         }});
        // The close's excess mean over r per unit of slope, or 0 when the slope is 0.
        cases.push_back({"TreynorRatio",
                         {double(n), r},
                         Rule::Finite,
                         [n, r](const History& h) -> Outputs {
                             if (h.size() < n) return std::nullopt;
                             const auto w = last(h, n);
                             const double b = slope_of(firsts(w), seconds(w));
                             if (b == 0.0) return one(0.0);
                             return one((mean_of(firsts(w)) - r) / b);
                         },
                         1e-7});
        // Over the newest n changes rather than levels, so it needs n + 1 accepted pairs.
        cases.push_back({"RollingCovariance", {double(n)}, Rule::Finite, [n](const History& h) -> Outputs {
                             const auto d = changes(h);
                             if (d.size() < n) return std::nullopt;
                             const auto w = last(d, n);
                             return one(pop_cov(firsts(w), seconds(w)));
                         }});
        cases.push_back({"RollingCorrelation", {double(n)}, Rule::Finite, [n](const History& h) -> Outputs {
                             const auto d = changes(h);
                             if (d.size() < n) return std::nullopt;
                             const auto w = last(d, n);
                             return one(correlation_of(firsts(w), seconds(w)));
                         }});
        // n log returns from the newest n + 1 pairs. The Positive rule keeps every ratio positive,
        // so every log is finite.
        cases.push_back({"PairwiseBeta", {double(n)}, Rule::Positive, [n](const History& h) -> Outputs {
                             if (h.size() < n + 1) return std::nullopt;
                             std::vector<double> rx, ry;
                             for (std::size_t i = h.size() - n; i < h.size(); ++i) {
                                 rx.push_back(std::log(h[i].first / h[i - 1].first));
                                 ry.push_back(std::log(h[i].second / h[i - 1].second));
                             }
                             return one(slope_of(rx, ry));
                         }});
        cases.push_back({"HasbrouckInformationShare",
                         {double(n)},
                         Rule::Finite,
                         [n](const History& h) -> Outputs {
                             const auto d = changes(h);
                             if (d.size() < n) return std::nullopt;
                             const auto w = last(d, n);
                             const double vx = pop_cov(firsts(w), firsts(w));
                             const double vy = pop_cov(seconds(w), seconds(w));
                             return one(vx + vy > 0.0 ? vx / (vx + vy) : 0.5);
                         },
                         1e-7});  // plain running sums, never recomputed, drift with the walk
        // Computes ranks by counting, O(n²). Tied values share their mean rank: two equal lowest
        // values both get 0 + (2 + 1) / 2 = 1.5.
        cases.push_back({"SpearmanCorrelation", {double(n)}, Rule::Finite, [n](const History& h) -> Outputs {
                             if (h.size() < n) return std::nullopt;
                             const auto w = last(h, n);
                             // Rank = values below + (equal values + 1) / 2.
                             auto ranks = [](const std::vector<double>& v) {
                                 std::vector<double> out;
                                 for (double a : v) {
                                     double below = 0, equal = 0;
                                     for (double b : v) {
                                         below += b < a;
                                         equal += b == a;
                                     }
                                     out.push_back(below + (equal + 1.0) / 2.0);
                                 }
                                 return out;
                             };
                             return one(correlation_of(ranks(firsts(w)), ranks(seconds(w))));
                         }});
        // Over all position pairs of the window. A pair tied in one series counts in tx or ty and
        // is neither concordant nor discordant, and the tie counts shrink the denominator.
        cases.push_back({"KendallTau", {double(n)}, Rule::Finite, [n](const History& h) -> Outputs {
                             if (h.size() < n) return std::nullopt;
                             const auto w = last(h, n);
                             double c = 0, d = 0, tx = 0, ty = 0;
                             for (std::size_t i = 0; i < n; ++i)
                                 for (std::size_t j = i + 1; j < n; ++j) {
                                     const double dx = w[j].first - w[i].first,
                                                  dy = w[j].second - w[i].second;
                                     tx += dx == 0;
                                     ty += dy == 0;
                                     if (dx * dy > 0) c += 1;
                                     if (dx * dy < 0) d += 1;
                                 }
                             // The number of position pairs, n(n − 1) / 2.
                             const double p = double(n) * double(n - 1) / 2.0;
                             const double q = (p - ty) * (p - tx);
                             return one(q == 0 ? 0.0 : std::clamp((c - d) / std::sqrt(q), -1.0, 1.0));
                         }});
        // The mean spread over its sample deviation, or 0 when the spreads are constant.
        cases.push_back({"InformationRatio",
                         {double(n)},
                         Rule::Finite,
                         [n](const History& h) -> Outputs {
                             if (h.size() < n) return std::nullopt;
                             const auto s = window_spreads(h, n);
                             const double v = pop_cov(s, s) * double(n) / (double(n) - 1.0);
                             return one(v == 0.0 ? 0.0 : mean_of(s) / std::sqrt(v));
                         },
                         1e-7});
        // num_std fixed at 2 and a population deviation. %B is (last − lower) / (upper − lower),
        // and 0.5 when the width is 0.
        cases.push_back({"SpreadBollingerBands",
                         {double(n), 2.0},
                         Rule::Finite,
                         [n](const History& h) -> Outputs {
                             if (h.size() < n) return std::nullopt;
                             const auto s = window_spreads(h, n);
                             const double m = mean_of(s), w = 2.0 * std::sqrt(pop_cov(s, s));
                             const double pb = w == 0.0 ? 0.5 : (s.back() - (m - w)) / (2.0 * w);
                             return std::vector<double>{m, m + w, m - w, pb};
                         },
                         1e-8});
        // Scales each series by its first value in the window and sums the squared gaps. A zero
        // first value, which cannot be scaled by, gives 0.
        cases.push_back({"DistanceSsd", {double(n)}, Rule::Finite, [n](const History& h) -> Outputs {
                             if (h.size() < n) return std::nullopt;
                             const auto w = last(h, n);
                             if (w[0].first == 0.0 || w[0].second == 0.0) return one(0.0);
                             double s = 0;
                             for (const auto& [x, y] : w) s += std::pow(x / w[0].first - y / w[0].second, 2);
                             return one(s);
                         }});
    }
    // Windows 3, 6 and 25. lag_fit pairs each of the first n − 1 spreads with the next spread (or
    // with the step to it) and returns (var of the lagged spreads, their cov with the next), so
    // the slope is the second over the first.
    for (std::size_t n : {3u, 6u, 25u}) {
        auto lag_fit = [n](const History& h, bool steps) -> std::optional<std::pair<double, double>> {
            if (h.size() < n) return std::nullopt;
            const auto s = window_spreads(h, n);
            std::vector<double> lv(s.begin(), s.end() - 1), nx;
            for (std::size_t k = 0; k + 1 < n; ++k) nx.push_back(steps ? s[k + 1] - s[k] : s[k + 1]);
            return std::make_pair(pop_cov(lv, lv), pop_cov(lv, nx));
        };
        // Regresses each step on the level before it. A negative slope b gives the half-life −ln 2
        // / b; a non-negative slope, or no variance in the levels, gives 0.
        cases.push_back({"OuHalfLife",
                         {double(n)},
                         Rule::Finite,
                         [lag_fit](const History& h) -> Outputs {
                             const auto f = lag_fit(h, true);
                             if (!f) return std::nullopt;
                             if (f->first == 0.0) return one(0.0);
                             const double b = f->second / f->first;
                             return one(b < 0 ? -std::log(2.0) / b : 0.0);
                         },
                         1e-7});
        // Regresses each spread on the one before it, or gives 0 when the lagged spreads are
        // constant.
        cases.push_back({"SpreadAr1Coefficient",
                         {double(n)},
                         Rule::Finite,
                         [lag_fit](const History& h) -> Outputs {
                             const auto f = lag_fit(h, false);
                             if (!f) return std::nullopt;
                             return one(f->first == 0.0 ? 0.0 : f->second / f->first);
                         },
                         1e-7});
    }
    // Windows 8, 13 and 40. Lags run from 1 to n / 4, and the window of 8 has exactly two lags.
    for (std::size_t n : {8u, 13u, 40u}) {
        cases.push_back({"SpreadHurst",
                         {double(n)},
                         Rule::Finite,
                         [n](const History& h) -> Outputs {
                             if (h.size() < n) return std::nullopt;
                             const auto s = window_spreads(h, n);
                             std::vector<double> u, w;
                             // Each lag's mean squared difference over its n − tau pairs. A lag
                             // whose msd is 0 has no logarithm and is left out.
                             for (std::size_t tau = 1; tau <= n / 4; ++tau) {
                                 double m = 0;
                                 for (std::size_t j = 0; j + tau < n; ++j)
                                     m += std::pow(s[j + tau] - s[j], 2);
                                 m /= double(n - tau);
                                 if (m > 0) {
                                     u.push_back(std::log(double(tau)));
                                     w.push_back(std::log(m));
                                 }
                             }
                             // Fewer than two usable lags leave no slope, so the value falls back
                             // to 0.5. Otherwise it is half the log-log slope of msd against lag,
                             // clamped to [0, 1].
                             if (u.size() < 2) return one(0.5);
                             return one(std::clamp(pop_cov(u, w) / pop_cov(u, u) / 2.0, 0.0, 1.0));
                         },
                         1e-8});
    }
    // d holds n − 1 steps, and the q-step sums run over the n − q overlapping positions with k + q
    // < n, each centred by q · mu. The value is their variance over q times the one-step variance.
    // When the one-step variance is not positive (NaN included) the value is 1.
    for (auto [n, q] : {std::pair<std::size_t, std::size_t>{4, 2}, {12, 3}, {40, 5}}) {
        cases.push_back({"VarianceRatio",
                         {double(n), double(q)},
                         Rule::Finite,
                         [n, q](const History& h) -> Outputs {
                             if (h.size() < n) return std::nullopt;
                             const auto s = window_spreads(h, n);
                             std::vector<double> d;
                             for (std::size_t k = 0; k + 1 < n; ++k) d.push_back(s[k + 1] - s[k]);
                             const double mu = mean_of(d);
                             const double v1 = pop_cov(d, d);
                             if (!(v1 > 0)) return one(1.0);
                             double vq = 0;
                             for (std::size_t k = 0; k + q < n; ++k) {
                                 double run = 0;
                                 for (std::size_t j = k; j < k + q; ++j) run += d[j];
                                 vq += (run - double(q) * mu) * (run - double(q) * mu);
                             }
                             vq /= double(n - q);
                             return one(vq / (v1 * double(q)));
                         },
                         1e-7});
    }
    // For each of the newest nz ends, regresses log closes on log references over the nb pairs
    // ending there. Each end keeps the spread log close − slope · log reference, with no
    // intercept. The first end, h.size() − nz + 1, must be at least nb, hence the wait of nb + nz
    // − 1 pairs. The value is the newest spread's z-score among the nz, or 0 when they are equal.
    for (auto [nb, nz] : {std::pair<std::size_t, std::size_t>{3, 2}, {20, 10}}) {
        cases.push_back({"PairSpreadZScore",
                         {double(nb), double(nz)},
                         Rule::Positive,
                         [nb, nz](const History& h) -> Outputs {
                             if (h.size() < nb + nz - 1) return std::nullopt;
                             std::vector<double> es;
                             for (std::size_t end = h.size() - nz + 1; end <= h.size(); ++end) {
                                 std::vector<double> lx, ly;
                                 for (std::size_t i = end - nb; i < end; ++i) {
                                     lx.push_back(std::log(h[i].first));
                                     ly.push_back(std::log(h[i].second));
                                 }
                                 es.push_back(lx.back() - slope_of(lx, ly) * ly.back());
                             }
                             const double v = pop_cov(es, es);
                             return one(v == 0.0 ? 0.0 : (es.back() - mean_of(es)) / std::sqrt(v));
                         },
                         1e-7});
    }
    // The state is (hedge ratio, intercept) and the observation is close = intercept + reference ·
    // ratio. hv is H·P and the gain is P·H' / s, with s = H·P·H' + R. The covariance update
    // subtracts gain times H·P. Q = delta / (1 − delta) goes on the diagonal before every pair but
    // the first, so P is still zero at the first pair and the state does not move.
    for (auto [delta, obs] : {std::pair<double, double>{1e-4, 1e-3}, {0.3, 2.0}}) {
        cases.push_back({"KalmanHedgeRatio",
                         {delta, obs},
                         Rule::Finite,
                         [delta, obs](const History& h) -> Outputs {
                             // Replays the filter over every accepted pair, written in matrix form.
                             double beta = 0, alpha = 0, e = 0;
                             double P[2][2] = {{0, 0}, {0, 0}};
                             const double q = delta / (1 - delta);
                             for (std::size_t t = 0; t < h.size(); ++t) {
                                 const auto [x, y] = h[t];
                                 if (t > 0) {
                                     P[0][0] += q;
                                     P[1][1] += q;
                                 }
                                 e = x - (alpha + y * beta);
                                 const double hv[2] = {y * P[0][0] + P[1][0], y * P[0][1] + P[1][1]};
                                 const double s = hv[1] + y * hv[0] + obs;
                                 const double k[2] = {(y * P[0][0] + P[0][1]) / s,
                                                      (P[1][1] + y * P[1][0]) / s};
                                 beta += k[0] * e;
                                 alpha += k[1] * e;
                                 for (int i = 0; i < 2; ++i)
                                     for (int j = 0; j < 2; ++j) P[i][j] -= k[i] * hv[j];
                             }
                             // Only an empty history gives nothing, so the first accepted pair
                             // already gives a value.
                             if (h.empty()) return std::nullopt;
                             return std::vector<double>{beta, alpha, e};
                         },
                         1e-7});
    }
    // The closes at positions lag to lag + w − 1 of the newest w + 2 · lag pairs. They are
    // compared with the references shifted by each offset d from −lag to +lag, so every shift
    // stays inside the window.
    for (auto [w, lag] : {std::pair<std::size_t, std::size_t>{5, 2}, {20, 4}}) {
        cases.push_back({"LeadLagCrossCorrelation",
                         {double(w), double(lag)},
                         Rule::Finite,
                         [w, lag](const History& h) -> Outputs {
                             const std::size_t big_n = w + 2 * lag;
                             if (h.size() < big_n) return std::nullopt;
                             const auto all = last(h, big_n);
                             // A negative d pairs each close with an earlier reference, the
                             // reference leading.
                             auto corr = [&](long d) {
                                 std::vector<double> a, b;
                                 for (std::size_t i = lag; i < lag + w; ++i) {
                                     a.push_back(all[i].first);
                                     b.push_back(
                                         all[static_cast<std::size_t>(static_cast<long>(i) + d)].second);
                                 }
                                 return correlation_of(a, b);
                             };
                             // Offsets in order of |d|, the negative one first; a later one wins only
                             // when strictly stronger.
                             double best = corr(0);
                             for (long r = 1; r <= static_cast<long>(lag); ++r)
                                 for (long d : {-r, r})
                                     if (std::fabs(corr(d)) > std::fabs(best)) best = corr(d);
                             return one(best);
                         }});
    }
    // Fits close on reference with an intercept and takes the residuals e. The ADF regression is
    // Δe_t on e_{t−1} and p lagged Δe, with no constant, over n − k rows. The t-statistic of the
    // first coefficient uses SSR / (n − 2k), and the constructor rule period ≥ 2p + 4 keeps that
    // divisor at least 2. A failed fit or a non-positive variance leaves the statistic at 0.
    for (auto [n, p] : {std::pair<std::size_t, std::size_t>{6, 1}, {30, 2}}) {
        cases.push_back({"Cointegration",
                         {double(n), double(p)},
                         Rule::Finite,
                         [n, p](const History& h) -> Outputs {
                             if (h.size() < n) return std::nullopt;
                             const auto w = last(h, n);
                             const double b = slope_of(firsts(w), seconds(w));
                             const double a = mean_of(firsts(w)) - b * mean_of(seconds(w));
                             std::vector<double> e;
                             for (const auto& [x, y] : w) e.push_back(x - (y * b + a));
                             const std::size_t k = p + 1;
                             std::vector<std::pair<double, std::vector<double>>> rows;
                             for (std::size_t t = k; t < n; ++t) {
                                 std::vector<double> z{e[t - 1]};
                                 for (std::size_t j = 1; j <= p; ++j) z.push_back(e[t - j] - e[t - j - 1]);
                                 rows.emplace_back(e[t] - e[t - 1], z);
                             }
                             Fit f;
                             double adf = 0.0;
                             if (least_squares(rows, f)) {
                                 const double var = f.ssr / double(n - 2 * k) * f.inverse00;
                                 if (var > 0) adf = f.coef[0] / std::sqrt(var);
                             }
                             return std::vector<double>{b, e.back(), adf};
                         },
                         1e-6});
    }
    // The restricted model has a constant and p lags of the close; the full model adds p lags of
    // the reference, so it has 2p + 1 regressors over n − p rows. The constructor rule period ≥ 3p
    // + 2 keeps the divisor n − 3p − 1 at least 1. A failed fit or a NaN gives 0, a negative F is
    // raised to 0, and +inf stays.
    for (auto [n, p] : {std::pair<std::size_t, std::size_t>{5, 1}, {30, 2}}) {
        cases.push_back({"GrangerCausality",
                         {double(n), double(p)},
                         Rule::Finite,
                         [n, p](const History& h) -> Outputs {
                             if (h.size() < n) return std::nullopt;
                             const auto w = last(h, n);
                             std::vector<std::pair<double, std::vector<double>>> restricted, full;
                             for (std::size_t t = p; t < n; ++t) {
                                 std::vector<double> z{1.0};
                                 for (std::size_t j = 1; j <= p; ++j) z.push_back(w[t - j].first);
                                 restricted.emplace_back(w[t].first, z);
                                 for (std::size_t j = 1; j <= p; ++j) z.push_back(w[t - j].second);
                                 full.emplace_back(w[t].first, z);
                             }
                             Fit r, u;
                             if (!least_squares(restricted, r) || !least_squares(full, u)) return one(0.0);
                             const double f =
                                 ((r.ssr - u.ssr) / double(p)) / (u.ssr / double(n - p - (2 * p + 1)));
                             return one(std::isnan(f) ? 0.0 : std::max(f, 0.0));
                         },
                         1e-5});
    }
    // The ratio is close / reference, the average runs over the newest ma ratios, and the RSI runs
    // over every accepted ratio with Wilder's smoothing.
    for (auto [ma, rsi] : {std::pair<std::size_t, std::size_t>{1, 1}, {3, 5}, {10, 4}}) {
        cases.push_back(
            {"RelativeStrengthAB",
             {double(ma), double(rsi)},
             Rule::Ratio,
             [ma, rsi](const History& h) -> Outputs {
                 // The average needs ma ratios and the RSI rsi + 1, which is the warmup checked
                 // above: 15 for {14, 14} and 30 for {30, 14}.
                 if (h.size() < std::max(ma, rsi + 1)) return std::nullopt;
                 std::vector<double> ratios;
                 for (const auto& [x, y] : h) ratios.push_back(x / y);
                 const std::vector<double> tail(ratios.end() - static_cast<std::ptrdiff_t>(ma), ratios.end());
                 return std::vector<double>{ratios.back(), mean_of(tail), wilder_rsi(ratios, rsi)};
             },
             1e-8});
    }
    return cases;
}

// Mirrors the refusals the members must make. A missing reference or a non-finite value is refused
// under every rule, and the rule then adds its own check.
bool accepted(Rule rule, const PairStep& s) {
    if (!s.reference || !std::isfinite(s.close) || !std::isfinite(*s.reference)) return false;
    switch (rule) {
        case Rule::Finite:
            return true;
        case Rule::Positive:
            return s.close > 0 && *s.reference > 0;
        case Rule::Ratio:
            return *s.reference != 0;
    }
    // Reached only by a value outside the three enumerators.
    return false;
}

/// A close and a reference that moves partly with it, with rejected steps mixed in (no reference, a
/// non-finite close or reference, a zero or negative value), and a stretch where the reference
/// stops and then restarts at another level.
std::vector<PairStep> mixed_walk(std::uint64_t seed, std::size_t length) {
    std::mt19937_64 rng(seed);
    // Log returns with a deviation of 1%.
    std::normal_distribution<double> ret(0.0, 0.01);
    // Values 0 to 4 each spoil a step with a chance of 1 in 20. A negative close (case 4) is still
    // accepted under the Finite and Ratio rules.
    std::uniform_int_distribution<int> pick(0, 19);
    std::vector<PairStep> out;
    double x = 100.0, y = 40.0;
    for (std::size_t i = 0; i < length; ++i) {
        const double r = ret(rng);
        x *= std::exp(r);
        // The reference takes 0.7 of the close's log return plus noise of its own, so the two move
        // partly together.
        y *= std::exp(0.7 * r + 0.6 * ret(rng));
        // A 20% jump in the reference, which the models must follow across the gap.
        if (i == length / 2) y *= 1.2;  // the reference comes back elsewhere
        PairStep s{x, y};
        // For the 39 steps before the midpoint the reference is absent, which also empties
        // nothing: the gap only delays the next accepted pair.
        if (i > length / 2 - 40 && i < length / 2) s.reference.reset();  // stops for a while
        switch (pick(rng)) {
            case 0:
                s.reference.reset();
                break;
            case 1:
                s.close = kNaN;
                break;
            case 2:
                s.reference = kInf;
                break;
            case 3:
                s.reference = 0.0;
                break;
            case 4:
                s.close = -x;
                break;
            default:
                break;
        }
        out.push_back(s);
    }
    return out;
}

// Every model case, on two seeds, is fed 300 steps.
TEST(Pairs, EveryMemberAgreesWithAnIndependentModelOnMixedWalks) {
    for (const ModelCase& c : model_cases()) {
        for (std::uint64_t seed : {11u, 12u}) {
            SCOPED_TRACE(label(c.name, c.params) + " seed " + std::to_string(seed));
            auto h = make_handle(c.name, c.params);
            ASSERT_TRUE(h);
            History history;
            std::size_t compared = 0;
            for (const PairStep& s : mixed_walk(seed, 300)) {
                const std::optional<double> got = step(*h, s);
                // A refused step must give no value and stays out of the history, as the members
                // must keep it out of their state.
                if (!accepted(c.rule, s)) {
                    ASSERT_FALSE(got.has_value()) << "a rejected step gave a value";
                    continue;
                }
                history.emplace_back(s.close, *s.reference);
                // The model recomputes from scratch on the whole accepted history at every step.
                const Outputs want = c.model(history);
                // Agreement on presence at each accepted pair checks the warmup in accepted pairs,
                // not in steps.
                ASSERT_EQ(got.has_value(), want.has_value()) << "accepted pair " << history.size();
                if (!want) continue;
                ++compared;
                auto near = [&](double g, double w, const char* what) {
                    EXPECT_NEAR(g, w, c.tolerance * std::max(1.0, std::fabs(w)))
                        << what << " at accepted pair " << history.size();
                };
                near(*got, (*want)[0], "value");
                // Members with several fields are checked on every field through values_of;
                // single-field members only on the value from update.
                if (want->size() > 1) {
                    const auto outs = test::values_of(*h);
                    ASSERT_EQ(outs.size(), want->size());
                    for (std::size_t k = 0; k < outs.size(); ++k) near(outs[k], (*want)[k], "output");
                }
            }
            // Makes sure the walk produced enough compared steps after the warmup for the
            // agreement to mean something.
            EXPECT_GT(compared, 100u);
        }
    }
}

}  // namespace
}  // namespace tolvane
