// The generic adapter: input kind read off `update`, the rejection rule of each kind (no value, state
// untouched), the kept last outputs of a multi-output indicator, warm-up pass-through; bar
// validation in its fixed order; the error texts and the window-length check.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "adapter.hpp"
#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {
namespace {

// Non-finite inputs for the rejection and candle tests. A quiet NaN never equals itself, so the
// NaN checks below use std::isnan rather than equality.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Test-only indicators, one per input kind. Each counts the inputs it accepted (its whole state) and
// answers that count once it has seen `warmup` of them.
struct Counting {
    // The whole state of a test indicator. The rejection tests read it through `indicator()` to
    // show that a rejected step never reached `update`.
    std::uint64_t accepted = 0;
    // With the default of 1, the first accepted input already answers. `adapt` overwrites this
    // before building the adapter.
    std::uint64_t warmup = 1;
    // The count goes up before the comparison, so the answer equals the number of accepted inputs.
    // With warmup 3, the first three calls give none, none, then 3.0.
    std::optional<double> step() {
        ++accepted;
        if (accepted < warmup) return std::nullopt;
        return static_cast<double>(accepted);
    }
    // Reports the field unchanged, so WarmUpPassesThrough can check that the adapter forwards it
    // as is.
    std::uint64_t warmup_period() const { return warmup; }
};

struct OnClose : Counting {
    double last = 0.0;
    // Keeps the close it was given, so a test can tell that the adapter passed the bar's close
    // (12.5) and not another bar field.
    std::optional<double> update(double close) {
        last = close;
        return step();
    }
};
struct OnBar : Counting {
    // The bar itself is ignored; the tests only care whether the adapter called `update` at all.
    std::optional<double> update(const Bar&) { return step(); }
};
struct OnReference : Counting {
    double close = 0.0, reference = 0.0;
    // A two-real signature classifies as Reference: the bar's close comes first, then the
    // context's reference. The test after the rejections reads back 10.0 and 5.0 from a default
    // Step.
    std::optional<double> update(double c, double r) {
        close = c;
        reference = r;
        return step();
    }
};
struct OnBook : Counting {
    std::optional<double> update(const OrderBook&) { return step(); }
};
struct OnDerivatives : Counting {
    std::optional<double> update(const DerivativesTick&) { return step(); }
};
struct OnTrades : Counting {
    std::optional<double> update(std::span<const Trade>) { return step(); }
};
struct OnTradesAndBook : Counting {
    const OrderBook* book = nullptr;
    double close = 0.0;
    // The book arrives as a pointer that may be null, and the close comes after it. TradesAndBook
    // checks that a null book still reaches the indicator together with the bar's close.
    std::optional<double> update(std::span<const Trade>, const OrderBook* b, double c) {
        book = b;
        close = c;
        return step();
    }
};
struct OnCrossSection : Counting {
    std::optional<double> update(const CrossSection&) { return step(); }
};
struct NoexceptClose : Counting {
    // Same as OnClose but noexcept. The static_assert on its kind shows that the noexcept
    // qualifier does not change how the input kind is read.
    std::optional<double> update(double) noexcept { return step(); }
};

// Two outputs, produced only at every second accepted close: (close, -close).
struct EverySecond {
    // The names must match `output_count_v` (2, asserted below); the adapter pairs them with the
    // array that `update` returns.
    static constexpr std::array<const char*, 2> outputs = {"first", "second"};
    std::uint64_t accepted = 0;
    std::optional<std::array<double, 2>> update(double close) {
        // Odd counts give nothing, and only every second accepted close produces. For closes 1, 2,
        // 3, 4 the answers are none, (2, -2), none, (4, -4).
        if (++accepted % 2 == 1) return std::nullopt;
        return std::array<double, 2>{close, -close};
    }
    std::uint64_t warmup_period() const { return 2; }
};

// The input kind is derived from the parameter list of `update` at compile time. Changing a
// signature so that it maps to a different kind breaks the build here.
static_assert(input_kind_v<OnClose> == InputKind::Close);
static_assert(input_kind_v<OnBar> == InputKind::Bar);
static_assert(input_kind_v<OnReference> == InputKind::Reference);
static_assert(input_kind_v<OnBook> == InputKind::OrderBook);
static_assert(input_kind_v<OnDerivatives> == InputKind::Derivatives);
static_assert(input_kind_v<OnTrades> == InputKind::Trades);
static_assert(input_kind_v<OnTradesAndBook> == InputKind::TradesAndBook);
static_assert(input_kind_v<OnCrossSection> == InputKind::CrossSection);
static_assert(input_kind_v<NoexceptClose> == InputKind::Close);
// A single-output indicator has an output count of 0, not 1. That is why adapters of the counting
// types get null output names.
static_assert(output_count_v<OnClose> == 0);
static_assert(output_count_v<EverySecond> == 2);

// Close, Bar and Reference all read bars and share code 0. The other kinds follow the numbering
// documented beside `FeedCode`.
static_assert(feed_code_of(InputKind::Close) == 0);
static_assert(feed_code_of(InputKind::Bar) == 0);
static_assert(feed_code_of(InputKind::Reference) == 0);
static_assert(feed_code_of(InputKind::Trades) == 1);
static_assert(feed_code_of(InputKind::OrderBook) == 2);
static_assert(feed_code_of(InputKind::TradesAndBook) == 3);
static_assert(feed_code_of(InputKind::Derivatives) == 4);
static_assert(feed_code_of(InputKind::CrossSection) == 5);

Bar good_bar(double close = 10.0) {
    // Open and close equal the given close, high is one above and low one below, and the volume is
    // positive, so every candle rule holds. For example, close 10 gives open 10, high 11, low 9.
    return Bar{1, close, close + 1.0, close - 1.0, close, 100.0};
}

// A step with every optional part present and valid, to start from.
struct Step {
    Bar bar = good_bar();
    // One level on each side, so the book is present and non-empty.
    OrderBook book{{{9.9, 1.0}}, {{10.1, 1.0}}};
    DerivativesTick tick{};
    // A single trade keeps the trade sequence non-empty, which the Trades kinds require.
    std::vector<Trade> trades{Trade{10.0, 1.0, 0, false}};
    // An empty panel; the CrossSection test shows an empty panel is still accepted.
    CrossSection panel{};
    // The context points and spans into this Step's members. The Step must outlive it, and edits
    // made to the Step after building the context are still seen through those pointers.
    FeedContext ctx() const {
        FeedContext c;
        // The fixed reference that the Reference test reads back as 5.0.
        c.reference = 5.0;
        c.derivatives = &tick;
        c.candle = &bar;
        c.trades = trades;
        c.order_book = &book;
        c.cross_section = &panel;
        return c;
    }
};

template <typename T>
Adapter<T> adapt(std::uint64_t warmup = 1) {
    // Value-initialised, then given the warmup. Output names are null because every counting type
    // has a single output.
    T t{};
    t.warmup = warmup;
    return Adapter<T>(t, nullptr);
}

// For each kind: a full step is accepted; each rejecting change gives no value and leaves the
// count of accepted inputs as it was; the next good step continues from there.
template <typename T, typename Breaker>
void expect_rejections(const std::vector<Breaker>& breakers) {
    // With warmup 1, the first good step must answer 1.0; otherwise the counts checked below would
    // not mean what the test says.
    Adapter<T> a = adapt<T>();
    Step good;
    ASSERT_EQ(a.update(good.ctx()), 1.0);
    for (std::size_t i = 0; i < breakers.size(); ++i) {
        // A fresh Step for each case, so each breaker changes exactly one thing against an
        // otherwise valid step.
        Step s;
        FeedContext ctx = s.ctx();
        // A breaker may edit the context directly or the Step behind it. Edits to the bar still
        // take effect because the context holds a pointer to it.
        breakers[i](s, ctx);
        EXPECT_EQ(a.update(ctx), std::nullopt) << "case " << i;
        // Still 1 after every rejection, which shows the rejected input never reached the
        // indicator's state.
        EXPECT_EQ(a.indicator().accepted, 1u) << "case " << i;
    }
    // Counting resumes at 2.0, so the rejections left no gap and added no extra step.
    EXPECT_EQ(a.update(good.ctx()), 2.0);
    EXPECT_TRUE(a.output_values().empty());
}

using Breaker = void (*)(Step&, FeedContext&);

TEST(Adapter, ReturnedValuesReadBackAsBuilt) {
    // The answer of update is written byte by byte; it must read back as the optional it stands for.
    const std::optional<double> none = returned_value(false, 3.5);
    EXPECT_FALSE(none.has_value());
    EXPECT_EQ(none, std::nullopt);
    // Covers -0.0 and infinity. The sign is checked on its own because -0.0 compares equal to 0.0.
    for (const double v : {0.0, -0.0, 1.25, -7e300, std::numeric_limits<double>::infinity()}) {
        const std::optional<double> some = returned_value(true, v);
        ASSERT_TRUE(some.has_value());
        EXPECT_EQ(std::signbit(*some), std::signbit(v));
        EXPECT_EQ(*some, v);
        EXPECT_EQ(some, std::optional<double>(v));
    }
    // A NaN value can only be checked with isnan, since NaN never compares equal to anything.
    const std::optional<double> nan = returned_value(true, std::numeric_limits<double>::quiet_NaN());
    ASSERT_TRUE(nan.has_value());
    EXPECT_TRUE(std::isnan(*nan));
}

TEST(Adapter, CloseRejectsANaNOrInfiniteClose) {
    expect_rejections<OnClose>(std::vector<Breaker>{
        [](Step& s, FeedContext&) { s.bar.close = kNaN; },
        [](Step& s, FeedContext&) { s.bar.close = kInf; },
        [](Step& s, FeedContext&) { s.bar.close = -kInf; },
    });
}

TEST(Adapter, CloseDoesNotValidateTheRestOfTheBar) {
    // The Close kind reads only the close, so a NaN high and a negative volume are still accepted.
    Adapter<OnClose> a = adapt<OnClose>();
    Step s;
    s.bar.high = kNaN;
    s.bar.volume = -1.0;
    s.bar.close = 12.5;
    EXPECT_EQ(a.update(s.ctx()), 1.0);
    EXPECT_EQ(a.indicator().last, 12.5);
}

TEST(Adapter, BarRejectsWhatValidationRejects) {
    // Each breaker breaks one candle rule in turn: a non-finite price, non-finite or negative
    // volume, low above high, close above high, open below low.
    expect_rejections<OnBar>(std::vector<Breaker>{
        [](Step& s, FeedContext&) { s.bar.open = kNaN; },
        [](Step& s, FeedContext&) { s.bar.volume = kInf; },
        [](Step& s, FeedContext&) { s.bar.volume = -1.0; },
        [](Step& s, FeedContext&) { s.bar.low = s.bar.high + 1.0; },
        [](Step& s, FeedContext&) { s.bar.close = s.bar.high + 0.5; },
        [](Step& s, FeedContext&) { s.bar.open = s.bar.low - 0.5; },
    });
}

TEST(Adapter, BarAcceptsZeroVolumeAndIgnoresTheTimestamp) {
    Adapter<OnBar> a = adapt<OnBar>();
    Step s;
    s.bar.volume = 0.0;
    // Zero volume and the most negative timestamp both pass, because validation checks neither a
    // zero volume nor the timestamp.
    s.bar.ts = std::numeric_limits<std::int64_t>::min();
    EXPECT_EQ(a.update(s.ctx()), 1.0);
}

TEST(Adapter, ReferenceRejectsAMissingOrNonFiniteValue) {
    // The last breaker shows the Reference kind still rejects a non-finite close, even with a
    // valid reference.
    expect_rejections<OnReference>(std::vector<Breaker>{
        [](Step&, FeedContext& c) { c.reference.reset(); },
        [](Step&, FeedContext& c) { c.reference = kNaN; },
        [](Step&, FeedContext& c) { c.reference = -kInf; },
        [](Step& s, FeedContext&) { s.bar.close = kNaN; },
    });
    Adapter<OnReference> a = adapt<OnReference>();
    Step s;
    a.update(s.ctx());
    EXPECT_EQ(a.indicator().close, 10.0);
    EXPECT_EQ(a.indicator().reference, 5.0);
}

TEST(Adapter, ReferenceWithNoReferenceNeverGivesAValue) {
    // Without a reference, no step is ever accepted; after five steps the count is still 0.
    Adapter<OnReference> a = adapt<OnReference>();
    for (int i = 0; i < 5; ++i) {
        Step s;
        FeedContext c = s.ctx();
        c.reference.reset();
        EXPECT_EQ(a.update(c), std::nullopt);
    }
    EXPECT_EQ(a.indicator().accepted, 0u);
}

TEST(Adapter, OrderBookRejectsAnAbsentBook) {
    expect_rejections<OnBook>(std::vector<Breaker>{
        [](Step&, FeedContext& c) { c.order_book = nullptr; },
    });
}

TEST(Adapter, DerivativesRejectsAnAbsentReading) {
    expect_rejections<OnDerivatives>(std::vector<Breaker>{
        [](Step&, FeedContext& c) { c.derivatives = nullptr; },
    });
}

TEST(Adapter, TradesRejectsAnEmptySequence) {
    expect_rejections<OnTrades>(std::vector<Breaker>{
        [](Step&, FeedContext& c) { c.trades = {}; },
    });
}

TEST(Adapter, TradesAndBookRejectsEmptyTradesButNotAnAbsentBook) {
    // Empty trades reject the step even when the book is also missing; only the trades decide
    // rejection.
    expect_rejections<OnTradesAndBook>(std::vector<Breaker>{
        [](Step&, FeedContext& c) { c.trades = {}; },
        [](Step&, FeedContext& c) {
            c.trades = {};
            c.order_book = nullptr;
        },
    });
    Adapter<OnTradesAndBook> a = adapt<OnTradesAndBook>();
    Step s;
    FeedContext c = s.ctx();
    c.order_book = nullptr;
    // Set after the context was built; the candle pointer still sees it, so the indicator receives
    // 11.0.
    s.bar.close = 11.0;
    EXPECT_EQ(a.update(c), 1.0);
    EXPECT_EQ(a.indicator().book, nullptr);
    EXPECT_EQ(a.indicator().close, 11.0);  // the close stands in for the book
}

TEST(Adapter, CrossSectionRejectsAnAbsentPanel) {
    expect_rejections<OnCrossSection>(std::vector<Breaker>{
        [](Step&, FeedContext& c) { c.cross_section = nullptr; },
    });
    // An empty panel is a panel.
    Adapter<OnCrossSection> a = adapt<OnCrossSection>();
    Step s;
    EXPECT_EQ(a.update(s.ctx()), 1.0);
}

TEST(Adapter, WarmUpPassesThroughAndValuesStartThere) {
    // With warmup 3, the first two accepted closes give none and the third gives 3.0. The reported
    // warmup stays 3 before and after.
    Adapter<OnClose> a = adapt<OnClose>(3);
    EXPECT_EQ(a.warmup_period(), 3u);
    Step s;
    EXPECT_EQ(a.update(s.ctx()), std::nullopt);
    EXPECT_EQ(a.update(s.ctx()), std::nullopt);
    EXPECT_EQ(a.update(s.ctx()), 3.0);
    EXPECT_EQ(a.warmup_period(), 3u);
    const IndicatorHandle& h = a;
    EXPECT_EQ(h.warmup_period(), 3u);
}

TEST(Adapter, MultiOutputKeepsTheLastOutputsAndAnswersTheFirstAsPrimary) {
    // The output names come from the type's own array, so `output_values` can label each value.
    Adapter<EverySecond> a(EverySecond{}, EverySecond::outputs.data());
    IndicatorHandle& h = a;
    Step s;
    s.bar = good_bar(1.0);
    EXPECT_EQ(h.update(s.ctx()), std::nullopt);
    // Nothing has been produced yet, so there are no kept outputs to report.
    EXPECT_TRUE(h.output_values().empty());  // empty before the first produced value

    s.bar = good_bar(2.0);
    // The first output becomes the primary value; the test shows the full array is kept alongside
    // it.
    EXPECT_EQ(h.update(s.ctx()), 2.0);  // primary value = the first output
    auto out = h.output_values();
    ASSERT_EQ(out.size(), 2u);
    EXPECT_STREQ(out[0].name, "first");
    EXPECT_EQ(out[0].value, 2.0);
    EXPECT_STREQ(out[1].name, "second");
    EXPECT_EQ(out[1].value, -2.0);

    s.bar = good_bar(3.0);
    // An accepted step that produces nothing leaves the last produced outputs in place.
    EXPECT_EQ(h.update(s.ctx()), std::nullopt);  // produced nothing: the outputs stay
    out = h.output_values();
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].value, 2.0);
    EXPECT_EQ(out[1].value, -2.0);

    // A NaN close is rejected before `update`. The count stays at the three accepted closes (1, 2,
    // 3), and the kept outputs stay at 2.0.
    s.bar.close = kNaN;  // rejected: no value, outputs and state unchanged
    EXPECT_EQ(h.update(s.ctx()), std::nullopt);
    EXPECT_EQ(h.output_values()[0].value, 2.0);
    EXPECT_EQ(a.indicator().accepted, 3u);

    s.bar = good_bar(4.0);
    // The fourth accepted close produces again and replaces both outputs with (4, -4).
    EXPECT_EQ(h.update(s.ctx()), 4.0);  // replaced whenever the update produces
    out = h.output_values();
    EXPECT_EQ(out[0].value, 4.0);
    EXPECT_EQ(out[1].value, -4.0);
}

TEST(Adapter, OutputValuesIsACopy) {
    Adapter<EverySecond> a(EverySecond{}, EverySecond::outputs.data());
    // Two default closes of 10.0 make the second accepted update produce (10, -10).
    Step s;
    a.update(s.ctx());
    a.update(s.ctx());
    auto out = a.output_values();
    // Changing the returned vector must not reach the adapter's kept outputs.
    out[0].value = 99.0;
    EXPECT_EQ(a.output_values()[0].value, 10.0);
}

TEST(Adapter, NoexceptUpdateIsAccepted) {
    Adapter<NoexceptClose> a = adapt<NoexceptClose>();
    Step s;
    // A noexcept `update` works through the adapter just like a plain one.
    EXPECT_EQ(a.update(s.ctx()), 1.0);
}

// ---- validate_candle ---------------------------------------------------------------------------

struct CandleCase {
    Bar bar;               // ts, open, high, low, close, volume
    // The exact error text expected from validate_candle, or null when the bar should pass.
    const char* expected;  // null when the bar passes
};

// The inline check against the rule as its text states it (every value finite, volume not negative,
// low <= high, high above open and close, low below them), on every bar whose five values come from
// a set of hostile and ordinary values.
TEST(ValidateCandle, TheInlineCheckIsTheRuleOnEveryCombination) {
    const double max = std::numeric_limits<double>::max();
    const double tiny = std::numeric_limits<double>::denorm_min();
    // Eleven values tried in each of five bar slots gives 11^5 = 161051 bars, covering signed
    // zeros, the smallest denormal and both extremes.
    const double values[] = {kNaN, -kInf, -max, -1.0, -0.0, 0.0, tiny, 1.0, 2.0, max, kInf};
    auto rule = [](const Bar& b) {
        return std::isfinite(b.open) && std::isfinite(b.high) && std::isfinite(b.low) &&
               std::isfinite(b.close) && std::isfinite(b.volume) && b.volume >= 0.0 && b.low <= b.high &&
               b.high >= b.open && b.high >= b.close && b.low <= b.open && b.low <= b.close;
    };
    std::size_t accepted = 0;
    for (double o : values)
        for (double h : values)
            for (double l : values)
                for (double c : values)
                    for (double v : values) {
                        // The timestamp is fixed at 0 because no rule reads it.
                        const Bar bar{0, o, h, l, c, v};
                        ASSERT_EQ(candle_is_valid(bar), rule(bar))
                            << o << " " << h << " " << l << " " << c << " " << v;
                        accepted += rule(bar) ? 1 : 0;
                    }
    // At least one bar must pass, or the agreement above could hold just because both sides reject
    // everything.
    EXPECT_GT(accepted, 0u);
}

TEST(ValidateCandle, ChecksInOrderAndStopsAtTheFirstFailure) {
    const char* finite = "open, high, low, close must all be finite";
    const char* vol_finite = "volume must be finite";
    const char* vol_neg = "volume must be non-negative";
    const char* low_high = "high must be >= low";
    const char* high_oc = "high must be >= open and >= close";
    const char* low_oc = "low must be <= open and <= close";
    // Cases marked "A before B" break two rules at once, pinning the order in which the checks
    // run: finite prices, finite volume, non-negative volume, low <= high, high vs open and close,
    // low vs open and close.
    const CandleCase cases[] = {
        {{0, 10, 11, 9, 10, 100}, nullptr},      {{0, 10, 11, 9, 10, 0}, nullptr},  // zero volume is accepted
        {{0, 10, 10, 10, 10, 0}, nullptr},                                          // a flat bar
        {{-5, 10, 11, 9, 10, 1}, nullptr},        // the timestamp is not checked
        {{0, kNaN, 11, 9, 10, 1}, finite},        // 1: each price in turn
        {{0, 10, kInf, 9, 10, 1}, finite},        //
        {{0, 10, 11, -kInf, 10, 1}, finite},      //
        {{0, 10, 11, 9, kNaN, 1}, finite},        //
        {{0, kNaN, 11, 9, 10, kNaN}, finite},     // 1 before 2
        {{0, 10, 11, 9, 10, kNaN}, vol_finite},   // 2
        {{0, 10, 11, 9, 10, kInf}, vol_finite},   //
        {{0, 10, 11, 9, 10, -kInf}, vol_finite},  // 2 before 3
        {{0, 10, 11, 9, 10, -1}, vol_neg},        // 3
        {{0, 10, 11, 9, 10, -0.0}, nullptr},      // -0.0 is not below zero
        {{0, 10, 9, 11, 10, -1}, vol_neg},        // 3 before 4
        {{0, 10, 9, 11, 10, 1}, low_high},        // 4 before 5 and 6
        {{0, 12, 11, 9, 10, 1}, high_oc},         // 5: open above high
        {{0, 10, 11, 9, 12, 1}, high_oc},         // 5: close above high
        {{0, 12, 11, 9, 8, 1}, high_oc},          // 5 before 6 (close below low too)
        {{0, 8, 11, 9, 10, 1}, low_oc},           // 6: open below low
        {{0, 10, 11, 9, 8, 1}, low_oc},           // 6: close below low
        {{0, 8, 11, 9, 12, 1}, high_oc},          // both outside: 5 comes first
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto err = validate_candle(cases[i].bar);
        // The adapter's inline check must agree with the full validation.
        EXPECT_EQ(candle_is_valid(cases[i].bar), !err.has_value()) << "case " << i;
        if (cases[i].expected == nullptr) {
            EXPECT_FALSE(err.has_value()) << "case " << i << ": " << err->message();
        } else {
            ASSERT_TRUE(err.has_value()) << "case " << i;
            EXPECT_EQ(err->kind, IndicatorError::Kind::InvalidCandle) << "case " << i;
            EXPECT_EQ(err->text, cases[i].expected) << "case " << i;
            // The full message is the kind's prefix followed by the rule text.
            EXPECT_EQ(err->message(), std::string("invalid candle: ") + cases[i].expected) << "case " << i;
        }
    }
}

// ---- IndicatorError and the window-length check ------------------------------------------------

TEST(IndicatorError, DisplayTexts) {
    using K = IndicatorError::Kind;
    // Listed in enum order. The index check below fails if a kind is added, removed or reordered
    // without updating these texts.
    const std::pair<IndicatorError, const char*> cases[] = {
        {{K::PeriodZero, {}}, "period must be greater than zero"},
        {{K::InvalidPeriod, "KVO needs fast < slow"}, "invalid period: KVO needs fast < slow"},
        {{K::NonFiniteInput, {}}, "input value must be finite (got NaN or infinity)"},
        {{K::InvalidCandle, "x"}, "invalid candle: x"},
        {{K::InvalidTick, "x"}, "invalid tick: x"},
        {{K::MultiplierNotPositive, {}}, "multiplier must be greater than zero"},
        {{K::InvalidOrderBook, "x"}, "invalid order book: x"},
        {{K::InvalidTrade, "x"}, "invalid trade: x"},
        {{K::InvalidDerivativesTick, "x"}, "invalid derivatives tick: x"},
        {{K::InvalidCrossSection, "x"}, "invalid cross-section: x"},
        {{K::InvalidParameter, "rolling quantile must be a finite value in [0.0, 1.0]"},
         "invalid parameter: rolling quantile must be a finite value in [0.0, 1.0]"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(static_cast<std::size_t>(cases[i].first.kind), i);
        EXPECT_EQ(cases[i].first.message(), cases[i].second);
    }
    EXPECT_EQ(IndicatorError::period_zero().message(), "period must be greater than zero");
    EXPECT_EQ(IndicatorError::multiplier_not_positive().message(), "multiplier must be greater than zero");
    EXPECT_EQ(IndicatorError::invalid_period("t").message(), "invalid period: t");
    EXPECT_EQ(IndicatorError::invalid_parameter("t").message(), "invalid parameter: t");
}

TEST(CheckWindowLength, ZeroThenAboveMaxPeriod) {
    // MAX_PERIOD is 2^24. Zero fails first as PeriodZero, 1 and MAX_PERIOD both pass, and anything
    // above, up to UINT64_MAX, fails as InvalidPeriod.
    static_assert(MAX_PERIOD == 16777216);
    EXPECT_EQ(check_window_length(0)->kind, IndicatorError::Kind::PeriodZero);
    EXPECT_FALSE(check_window_length(1).has_value());
    EXPECT_FALSE(check_window_length(MAX_PERIOD).has_value());
    const auto above = check_window_length(MAX_PERIOD + 1);
    ASSERT_TRUE(above.has_value());
    EXPECT_EQ(above->message(),
              "invalid period: period exceeds the maximum supported window length (see MAX_PERIOD)");
    EXPECT_EQ(check_window_length(UINT64_MAX)->kind, IndicatorError::Kind::InvalidPeriod);
}

}  // namespace
}  // namespace tolvane
