// Indicator features: feed classes and their texts, the step record of a bar, the column's value
// rules, the checks after the last bar, and indicator columns end to end through handle_command.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "adapter.hpp"
#include "env.hpp"
#include "feeds.hpp"

namespace tolvane::gym {
namespace {

// Candles are parsed through the load command reader, so any form the command accepts can be used
// here.
CandleBatch bars_of(const std::string& candles_json) {
    auto cmd = read_command("{\"cmd\":\"load\",\"candles\":" + candles_json + "}");
    EXPECT_TRUE(cmd) << (cmd ? "" : cmd.error().text);
    return std::move(cmd->candles);
}

// Names are matched exactly: "beta" in lowercase is unclassified, while "Beta" needs the reference
// feed. Unknown names and aliases such as Macd require no feed.
TEST(Feeds, RequiredFeedOfEachClass) {
    const std::pair<const char*, FeedClass> cases[] = {
        {"Sma", FeedClass::Bars},
        {"Obv", FeedClass::Bars},
        {"Beta", FeedClass::Reference},
        {"HasbrouckInformationShare", FeedClass::Reference},
        {"LeadLagCrossCorrelation", FeedClass::Reference},
        {"FundingRate", FeedClass::FundingOpenInterest},
        {"QuotedSpread", FeedClass::OrderBook},
        {"Vpin", FeedClass::Trades},
        {"KylesLambda", FeedClass::TradesAndOrderBook},
        {"Trin", FeedClass::CrossSection},
        {"Macd", FeedClass::Unclassified},  // an alias places no requirement
        {"Bollinger", FeedClass::Unclassified},
        {"NoSuchThing", FeedClass::Unclassified},
        {"beta", FeedClass::Unclassified},
    };
    for (auto [name, cls] : cases) EXPECT_EQ(required_feed(name), cls) << name;
}

// FeedSupply is {book, funding_or_oi}. QuotedSpread fails with only funding and passes with only
// the book, and FundingRate does the reverse. Reference, trades, trades-and-orderbook and
// cross-section fail even with both set. Bar and unclassified indicators pass with neither.
TEST(Feeds, FeedTexts) {
    const FeedSupply none{false, false};
    const FeedSupply all{true, true};
    struct Case {
        const char* name;
        FeedSupply supply;
        const char* error;  // empty when the feed is available
    };
    const Case cases[] = {
        {"Sma", none, ""},
        {"Macd", none, ""},
        {"Beta", all,
         "Beta needs the reference feed: an environment steps one symbol, so there is no second "
         "series to read"},
        {"FundingRate",
         {true, false},
         "FundingRate needs the funding/open-interest feed: no bar in this dataset carries funding or open "
         "interest"},
        {"FundingRate", {false, true}, ""},
        {"QuotedSpread",
         {false, true},
         "QuotedSpread needs the orderbook feed: no bar in this dataset carries order-book levels"},
        {"QuotedSpread", {true, false}, ""},
        {"Vpin", all,
         "Vpin needs the trades feed: a bar carries aggregate volume, not the individual prints"},
        {"EffectiveSpread", all,
         "EffectiveSpread needs the trades and orderbook feed: a bar carries aggregate volume, not the "
         "individual prints"},
        {"Trin", all,
         "Trin needs the cross-section feed: an environment steps one symbol, so there is no "
         "market panel"},
    };
    for (const Case& c : cases) {
        auto err = check_feed(c.name, c.supply);
        EXPECT_EQ(err ? err->message() : "", c.error) << c.name;
    }
}

// Supply counts only if every bar has it. oi on both bars counts. A null funding on the second bar
// does not, and neither do empty asks on one bar. A single crossed book still counts as present.
TEST(Feeds, DatasetWideSupply) {
    struct Case {
        const char* candles;
        bool book, funding_or_oi;
    };
    const Case cases[] = {
        {"[[0,1,1,1,1]]", false, false},
        {"[{\"ts\":0,\"open\":1,\"high\":1,\"low\":1,\"close\":1,\"oi\":5},"
         "{\"ts\":1,\"open\":1,\"high\":1,\"low\":1,\"close\":1,\"oi\":6}]",
         false, true},
        {"[{\"ts\":0,\"open\":1,\"high\":1,\"low\":1,\"close\":1,\"funding\":0.1},"
         "{\"ts\":1,\"open\":1,\"high\":1,\"low\":1,\"close\":1,\"funding\":null}]",
         false, false},
        {"[{\"ts\":0,\"open\":1,\"high\":1,\"low\":1,\"close\":1,\"bid_px\":[1],\"ask_px\":[2]},"
         "{\"ts\":1,\"open\":1,\"high\":1,\"low\":1,\"close\":1,\"bid_px\":[1],\"ask_px\":[]}]",
         false, false},
        // Levels need not form a valid book to count as present.
        {"[{\"ts\":0,\"open\":1,\"high\":1,\"low\":1,\"close\":1,\"bid_px\":[3],\"ask_px\":[2],\"oi\":1}]",
         true, true},
    };
    for (const Case& c : cases) {
        FeedSupply s = supply_of(OwnedColumns(bars_of(c.candles)).view());
        EXPECT_EQ(s.book_on_every_bar, c.book) << c.candles;
        EXPECT_EQ(s.funding_or_oi_on_every_bar, c.funding_or_oi) << c.candles;
    }
}

// A book is attached only when both sides are non-empty, bids strictly fall, asks strictly rise,
// the best bid is below the best ask, prices are above zero and sizes are not negative. Zero sizes
// pass.
TEST(Feeds, StepRecordBook) {
    struct Case {
        const char* levels;
        bool valid;
    };
    const Case cases[] = {
        {"\"bid_px\":[99,98],\"bid_sz\":[1,2],\"ask_px\":[101,102],\"ask_sz\":[3,4]", true},
        {"\"bid_px\":[99,98],\"bid_sz\":[1],\"ask_px\":[101]", true},  // missing sizes read 0.0
        {"\"bid_px\":[99],\"ask_px\":[]", false},
        {"\"bid_px\":[99,99],\"ask_px\":[101]", false},   // bids must strictly fall
        {"\"bid_px\":[99],\"ask_px\":[101,100]", false},  // asks must strictly rise
        {"\"bid_px\":[101],\"ask_px\":[101]", false},     // crossed or locked
        {"\"bid_px\":[0],\"ask_px\":[101]", false},       // prices above zero
        {"\"bid_px\":[99],\"bid_sz\":[-1],\"ask_px\":[101]", false},
        {"\"bid_px\":[99],\"bid_sz\":[0],\"ask_px\":[101],\"ask_sz\":[0]", true},
    };
    for (const Case& c : cases) {
        CandleBatch b =
            bars_of(std::string("[{\"ts\":7,\"open\":1,\"high\":2,\"low\":1,\"close\":2,") + c.levels + "}]");
        const OwnedColumns columns(b);
        // Step records are filled for the single loaded bar, and the first bar's context is read
        // back with its candle fields.
        tolvane::ColumnSteps blocks(true, true);
        const FeedContext ctx = blocks.fill(columns.view(), 0, 1).context(0);
        EXPECT_EQ(ctx.order_book != nullptr, c.valid) << c.levels;
        EXPECT_EQ(ctx.candle->ts, 7);
        EXPECT_EQ(ctx.candle->close, 2.0);
        EXPECT_FALSE(ctx.reference);
        EXPECT_TRUE(ctx.trades.empty());
        EXPECT_EQ(ctx.cross_section, nullptr);
        // Only the second case has two bids but one bid size, so its missing sizes must read 0.0.
        if (ctx.order_book && std::string(c.levels).find("bid_sz\":[1]") != std::string::npos) {
            ASSERT_EQ(ctx.order_book->bids.size(), 2u);
            EXPECT_EQ(ctx.order_book->bids[1].price, 98.0);
            EXPECT_EQ(ctx.order_book->bids[1].size, 0.0);
            EXPECT_EQ(ctx.order_book->asks[0].size, 0.0);
        }
    }
}

// A derivatives tick appears when funding or oi is given, oi is not negative and the close is
// above zero. A missing one of the two reads 0.0. Mark, index and futures prices take the close,
// the rest stay zero, and the timestamp is the bar's ts.
TEST(Feeds, StepRecordDerivatives) {
    struct Case {
        const char* fields;
        bool present;
        double funding, oi;
    };
    const Case cases[] = {
        {"\"close\":50,\"funding\":0.001,\"oi\":7", true, 0.001, 7},
        {"\"close\":50,\"oi\":7", true, 0.0, 7},
        {"\"close\":50,\"funding\":-0.002", true, -0.002, 0.0},
        {"\"close\":50", false, 0, 0},
        {"\"close\":50,\"funding\":null,\"oi\":null", false, 0, 0},
        {"\"close\":50,\"oi\":-1", false, 0, 0},
        {"\"close\":0,\"oi\":1", false, 0, 0},
        {"\"close\":-5,\"funding\":0.1", false, 0, 0},
    };
    for (const Case& c : cases) {
        CandleBatch b = bars_of(std::string("[{\"ts\":9,\"open\":1,\"high\":1,\"low\":1,") + c.fields + "}]");
        const OwnedColumns columns(b);
        tolvane::ColumnSteps blocks(true, true);
        const FeedContext ctx = blocks.fill(columns.view(), 0, 1).context(0);
        ASSERT_EQ(ctx.derivatives != nullptr, c.present) << c.fields;
        if (!ctx.derivatives) continue;
        const DerivativesTick& t = *ctx.derivatives;
        EXPECT_EQ(t.funding_rate, c.funding);
        EXPECT_EQ(t.open_interest, c.oi);
        EXPECT_EQ(t.mark_price, 50.0);
        EXPECT_EQ(t.index_price, 50.0);
        EXPECT_EQ(t.futures_price, 50.0);
        EXPECT_EQ(t.long_side + t.short_side + t.taker_buy_volume + t.taker_sell_volume +
                      t.long_liquidations + t.short_liquidations,
                  0.0);
        EXPECT_EQ(t.timestamp, 9);
    }
}

// Test-only indicators: a two-output one that first produces at its second input, and a
// single-output running count.
struct TwoBands {
    // The output names, in the order update returns them.
    static constexpr std::array<const char*, 2> outputs{"upper", "lower"};
    int seen = 0;
    // The counter makes the first call return nothing and every later call return close ± 1.
    std::optional<std::array<double, 2>> update(double close) {
        if (++seen < 2) return std::nullopt;
        return std::array<double, 2>{close + 1, close - 1};
    }
    // Reports 2, matching the first output arriving at the second input.
    std::uint64_t warmup_period() const { return 2; }
};

// Produces 1, 2, 3 and so on from its first input, with no output names.
struct Count {
    double n = 0;
    std::optional<double> update(double) { return ++n; }
    std::uint64_t warmup_period() const { return 1; }
};

// The key is "TwoBands()" plus "." and the field when one is given, and the adapter receives the
// output name table.
IndicatorColumn two_bands_column(std::optional<std::string> field) {
    std::string key = field ? "TwoBands()." + *field : "TwoBands()";
    return IndicatorColumn(std::move(key), std::move(field),
                           std::make_unique<Adapter<TwoBands>>(TwoBands{}, TwoBands::outputs.data()));
}

// Runs the column over one step with this close and answers the value it writes.
double advance(IndicatorColumn& col, double close) {
    const Bar bar{0, close, close, close, close, 0};
    StepBatch steps;
    steps.bars = std::span<const Bar>(&bar, 1);
    double value = -1.0;
    col.run(steps, &value);
    col.finish();
    return value;
}

// Before the first output every column writes 0.0. After it, "upper" gives close + 1, "lower"
// gives close - 1, and the column without a field takes the first output. "width" matches no name,
// so it writes 0.0 while outputs_seen becomes true and field_matched stays false.
TEST(Feeds, ColumnValues) {
    auto upper = two_bands_column("upper");
    auto lower = two_bands_column("lower");
    auto width = two_bands_column("width");
    auto primary = two_bands_column(std::nullopt);
    const double closes[] = {10, 20, 30};
    const double want_upper[] = {0, 21, 31}, want_lower[] = {0, 19, 29}, want_primary[] = {0, 21, 31};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(advance(upper, closes[i]), want_upper[i]);
        EXPECT_EQ(advance(lower, closes[i]), want_lower[i]);
        EXPECT_EQ(advance(width, closes[i]), 0.0);
        EXPECT_EQ(advance(primary, closes[i]), want_primary[i]);
    }
    EXPECT_TRUE(upper.outputs_seen && upper.field_matched);
    EXPECT_TRUE(width.outputs_seen);
    EXPECT_FALSE(width.field_matched);
    EXPECT_FALSE(primary.outputs_seen);

    // A field on a single-output indicator: the list stays empty, the column is 0.0, no error.
    IndicatorColumn single("Count().upper", "upper", std::make_unique<Adapter<Count>>(Count{}, nullptr));
    EXPECT_EQ(advance(single, 5), 0.0);
    EXPECT_FALSE(single.outputs_seen);
}

// Before any output only the warm-up need of 2 is checked, so warmup 1 fails and 2 passes. After
// two inputs per column, the unmatched "width" field is reported even at warmup 0. An empty list
// passes.
TEST(Feeds, ChecksAfterTheLastBar) {
    std::vector<IndicatorColumn> cols;
    cols.push_back(two_bands_column("upper"));
    cols.push_back(two_bands_column("width"));
    cols.push_back(two_bands_column("lower"));
    // Before any output: no field error, only the warm-up need (2).
    auto err = check_indicator_columns(cols, 1);
    ASSERT_TRUE(err);
    EXPECT_EQ(
        err->message(),
        "bad spec: episode.warmup is 1 but the observation needs 2: below that an indicator column is "
        "0.0 because nothing has been produced yet, which an agent cannot tell from a market reading of "
        "zero");
    EXPECT_FALSE(check_indicator_columns(cols, 2));
    // Once outputs were seen, the unmatched field is reported first, before the warm-up.
    for (auto& c : cols)
        for (double x : {1.0, 2.0}) advance(c, x);
    err = check_indicator_columns(cols, 0);
    ASSERT_TRUE(err);
    EXPECT_EQ(err->message(), "bad spec: indicator 'TwoBands().width' has no output field 'width'");
    EXPECT_FALSE(check_indicator_columns({}, 0));
}

// Discrete three-way actions, pnl reward and 100 steps, so only the features and warmup vary.
std::string indicator_spec(const std::string& features, int warmup) {
    return "{\"dataset_ref\":\"d\",\"symbol\":\"s\",\"observation\":{\"features\":[" + features +
           "]},\"action_space\":{\"type\":\"discrete\",\"n\":3},\"reward\":\"pnl\",\"episode\":{\"max_"
           "steps\":"
           "100,\"warmup\":" +
           std::to_string(warmup) + "}}";
}

// Bar i has ts i and every price equal to i + 1.
std::string closes_load(int n) {
    std::string s = "{\"cmd\":\"load\",\"candles\":[";
    for (int i = 0; i < n; ++i) {
        std::string c = std::to_string(i + 1);
        s += (i ? ",[" : "[") + std::to_string(i) + "," + c + "," + c + "," + c + "," + c + "]";
    }
    return s + "]}";
}

// The warm-up shortfall for Sma(14) is reported when data is loaded, not at creation. With warmup
// 14, reset lands on row 14 with close 15, averaging closes 2..15 to 8.5. The next row averages
// 3..16 to 9.5.
TEST(IndicatorFeatures, SmaColumnAndWarmUp) {
    const std::string sma = "{\"kind\":\"indicator\",\"name\":\"Sma\",\"params\":[14]}";
    const std::string sma_field =
        "{\"kind\":\"indicator\",\"name\":\"Sma\",\"params\":[14],\"field\":\"upper\"}";
    auto short_warmup = create_environment(indicator_spec(sma, 13));
    ASSERT_TRUE(short_warmup);
    std::string r(handle_command(**short_warmup, closes_load(20)));
    EXPECT_EQ(r.rfind("{\"error\":\"bad spec: episode.warmup is 13 but the observation needs 14:", 0), 0u)
        << r;

    auto env = create_environment(indicator_spec(sma + "," + sma_field, 14));
    ASSERT_TRUE(env);
    ASSERT_EQ(handle_command(**env, closes_load(20)), "{\"ok\":true}");
    // Row 14 averages closes 2..15; the field on a single-output indicator reads 0.0.
    std::string reset(handle_command(**env, "{\"cmd\":\"reset\"}"));
    EXPECT_EQ(reset.substr(0, reset.find(",\"info\"")), "{\"observation\":[8.5,0.0]");
    std::string step(handle_command(**env, "{\"cmd\":\"step\",\"action\":1}"));
    EXPECT_EQ(step.substr(0, step.find(",\"reward\"")), "{\"observation\":[9.5,0.0]");
}

// A zero period, no parameters and a lowercase name all fail at creation with the same "unknown
// indicator" prefix.
TEST(IndicatorFeatures, UnbuildableAtCreation) {
    for (const char* f : {"{\"kind\":\"indicator\",\"name\":\"Sma\",\"params\":[0]}",
                          "{\"kind\":\"indicator\",\"name\":\"Sma\",\"params\":[]}",
                          "{\"kind\":\"indicator\",\"name\":\"sma\",\"params\":[3]}"}) {
        auto env = create_environment(indicator_spec(f, 0));
        ASSERT_FALSE(env) << f;
        EXPECT_EQ(env.error().message().rfind("unknown indicator: ", 0), 0u) << env.error().message();
    }
}

}  // namespace
}  // namespace tolvane::gym
