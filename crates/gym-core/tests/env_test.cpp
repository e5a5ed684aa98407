// Writer forms, cleaning, feature keys, load and episodes through handle_command.
#include <gtest/gtest.h>

#include <bit>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "env.hpp"
#include "json_writer.hpp"
#include "number_text.hpp"

namespace tolvane::gym {
namespace {

// Integral values keep a trailing ".0" and -0.0 keeps its sign. Plain notation holds from 1e-5 up
// to 9999999999999998.0. 1e16 and above, and 1e-8 and below, switch to an exponent that has a "+"
// only when positive and no leading zeros. Infinity and NaN become JSON null.
TEST(Writer, RealForms) {
    const std::pair<double, const char*> cases[] = {
        {120.0, "120.0"},
        {-0.0, "-0.0"},
        {0.0, "0.0"},
        {0.00012, "0.00012"},
        {1e30, "1e+30"},
        {-1e30, "-1e+30"},
        {1.5e-7, "1.5e-7"},
        {1e16, "1e+16"},
        {1e-8, "1e-8"},
        {1e-5, "0.00001"},
        {9999999999999998.0, "9999999999999998.0"},
        {-3.0, "-3.0"},
        {0.1, "0.1"},
        {1.2345e-300, "1.2345e-300"},
        {std::numeric_limits<double>::infinity(), "null"},
        {std::nan(""), "null"},
    };
    // Each case appends to a fresh empty string, so the whole output must equal the expected text
    // and nothing can carry over from an earlier case.
    for (auto [v, text] : cases) {
        std::string out;
        append_json_real(out, v);
        EXPECT_EQ(out, text) << v;
    }
}

// Digits between the first and last nonzero digit of a number text (exponent ignored).
std::size_t significant_digits(const std::string& text) {
    // Keeps only the digit characters before any 'e', then counts from the first to the last
    // nonzero one. For example, "0.00012" gives "000012", which is 2 digits, and "120.0" gives
    // "1200", also 2. Trailing and leading zeros therefore do not count, and a text of only zeros
    // gives 0.
    std::string digits;
    for (char c : text.substr(0, text.find('e')))
        if (c >= '0' && c <= '9') digits += c;
    std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return 0;
    return digits.find_last_not_of('0') - first + 1;
}

// The check is that writing then reading back gives the identical double, and that the digit count
// equals the one from the library's shortest scientific form.
TEST(Writer, CleanedValuesAreShortestRoundTrip) {
    // Cleaned values take a fast path; it must read back exactly and use no more digits than the
    // general shortest form.
    std::mt19937_64 rng(42);
    // Exponents from -12 to 9 spread the magnitudes from 1e-12 up to 1e9. Odd iterations are
    // negated, so both signs take the fast path.
    std::uniform_real_distribution<double> mag(-12.0, 9.0);
    for (int i = 0; i < 200000; ++i) {
        // The value is cleaned before writing, so only values already rounded to eight decimals
        // reach the writer here.
        double v = clean_value(std::pow(10.0, mag(rng)) * (i % 2 ? -1.0 : 1.0));
        std::string out;
        append_json_real(out, v);
        double back = 0.0;
        // Only the error code is checked, so a parse that stopped early but yielded the same
        // double would still pass the next assertion.
        auto res = std::from_chars(out.data(), out.data() + out.size(), back);
        ASSERT_EQ(res.ec, std::errc()) << out;
        ASSERT_EQ(back, v) << out;
        char shortest[64];
        // to_chars with a format but no precision produces the shortest text that round-trips. Its
        // digit count is the bound the writer's output must match.
        auto end = std::to_chars(shortest, shortest + 64, v, std::chars_format::scientific).ptr;
        std::string sci(shortest, end);
        ASSERT_EQ(significant_digits(out), significant_digits(sci)) << out << " vs " << sci;
    }
}

TEST(Writer, StringEscapes) {
    std::string out;
    JsonWriter(out).string("a\"b\\c\n\x01\x1f\t\b\f\r é");
    EXPECT_EQ(out, "\"a\\\"b\\\\c\\n\\u0001\\u001f\\t\\b\\f\\r é\"");
}

// Ties at the eighth decimal round away from zero: 1.000000005 goes up, -0.000000005 goes down.
// Results that round to zero keep the input's sign, and NaN or infinity become positive 0.0.
TEST(Clean, RoundsToEightDecimalsHalfAwayFromZero) {
    const std::pair<double, double> cases[] = {
        {1.000000005, 1.00000001},
        {1.0000000049, 1.0},
        {2.5e-9, 0.0},
        {-2.5e-9, -0.0},
        {0.123456785, 0.12345679},
        {-0.000000005, -0.00000001},
        {std::nan(""), 0.0},
        {-std::numeric_limits<double>::infinity(), 0.0},
    };
    for (auto [v, want] : cases) {
        EXPECT_EQ(clean_value(v), want) << v;
        // EXPECT_EQ treats -0.0 and 0.0 as equal, so the sign bit is compared separately.
        EXPECT_EQ(std::signbit(clean_value(v)), std::signbit(want)) << v;
    }
    // 1e301 scaled by 1e8 exceeds the largest double and becomes infinite, while 1e299 scaled
    // stays near 1e307 and finite.
    EXPECT_TRUE(std::isinf(clean_value(1e301)));  // overflows when scaled, as documented
    EXPECT_TRUE(std::isfinite(clean_value(1e299)));
}

// The rounding is done without the library's round(), for one value and for a whole array; both must
// agree with round(v * 1e8) / 1e8 bit for bit, above all on exact halves, on the neighbours of halves
// and around 2^52 after scaling.
TEST(Clean, AgreesWithTheLibraryRound) {
    // This is the expected result for every input: scale by 1e8, round half away from zero, scale
    // back. Non-finite inputs map to 0.0.
    auto reference = [](double v) { return std::isfinite(v) ? std::round(v * 1e8) / 1e8 : 0.0; };
    std::vector<double> values;
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> mag(-14.0, 12.0);
    // Random magnitudes from 1e-14 to 1e12 with alternating sign cover values that round to zero
    // as well as large ones.
    for (int i = 0; i < 100000; ++i) values.push_back(std::pow(10.0, mag(rng)) * (i % 2 ? -1.0 : 1.0));
    for (double k = -40.0; k <= 40.0; k += 1.0) {
        // (k + 0.5) / 1e8 scales back to about k + 0.5. The value, its neighbours toward zero and
        // away from it, the unscaled half and k / 1e8 probe each side of the tie.
        const double half = (k + 0.5) / 1e8;  // near a half after scaling
        for (double v : {half, std::nextafter(half, 0.0), std::nextafter(half, 1e300), (k + 0.5), k / 1e8})
            values.push_back(v);
    }
    // 4503599627370496 is 2^52, where doubles stop holding fractions, and 0.49999999999999994 is
    // the double just below 0.5. Tie handling of this kind fails near both.
    for (double scaled : {4503599627370495.5, 4503599627370496.0, 4503599627370497.0, 9007199254740993.0,
                          0.49999999999999994, 0.5, 1.5, 2.5, -0.5, -0.49999999999999994, -2.5})
        for (double v : {scaled / 1e8, -scaled / 1e8, std::nextafter(scaled / 1e8, 0.0)}) values.push_back(v);
    // Signed zeros, the smallest subnormal, and magnitudes on each side of the scaling overflow.
    for (double v : {0.0, -0.0, 5e-324, -5e-324, 1.7e300, -1.7e300, 1e301, -1e301}) values.push_back(v);
    // Both NaN signs and both infinities must give the reference's positive 0.0.
    for (double v : {std::nan(""), -std::nan(""), std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity()})
        values.push_back(v);
    // The array form (used for whole columns) must give the same bits as the single-value form.
    std::vector<double> cleaned = values;
    // The array form cleans the copy in place, and each entry is compared with both the reference
    // and the single-value form.
    clean_values(cleaned.data(), cleaned.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double v = values[i];
        const double want = reference(v);
        // Bits are compared rather than values, so -0.0 against 0.0 counts as a mismatch.
        ASSERT_EQ(std::bit_cast<std::uint64_t>(clean_value(v)), std::bit_cast<std::uint64_t>(want)) << v;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(cleaned[i]), std::bit_cast<std::uint64_t>(want)) << v;
    }
}

// Indicator keys are the name, the parameters in parentheses joined by commas, then "." and the
// field if one is set. Parameters print without ".0", -0.0 prints as "0", and 1e15 prints with all
// its digits. Microstructure keys are "micro.<field>.<level>" with level 0 by default, and spread
// carries no level.
TEST(FeatureKeys, Formatting) {
    auto ind = [](std::vector<double> params, std::optional<std::string> field = std::nullopt) {
        Feature f;
        f.kind = Feature::Kind::Indicator;
        f.name = "X";
        f.params = std::move(params);
        f.field = std::move(field);
        return feature_key(f);
    };
    EXPECT_EQ(ind({14}), "X(14)");
    EXPECT_EQ(ind({}), "X()");
    EXPECT_EQ(ind({20, 2.5}, "upper"), "X(20,2.5).upper");
    EXPECT_EQ(ind({-3.0, -0.0, 0.015}), "X(-3,0,0.015)");
    EXPECT_EQ(ind({1e15, 999999999999999.0}), "X(1000000000000000,999999999999999)");
    Feature m;
    m.kind = Feature::Kind::Microstructure;
    m.micro_field = MicroField::BidPx;
    EXPECT_EQ(feature_key(m), "micro.bid_px.0");
    m.level = 3;
    m.micro_field = MicroField::AskSz;
    EXPECT_EQ(feature_key(m), "micro.ask_sz.3");
    m.micro_field = MicroField::Spread;
    EXPECT_EQ(feature_key(m), "micro.spread");
}

// obs_extra is spliced inside the observation object right after the features array, so it must
// begin with a comma.
std::string spec_text(const std::string& features, const std::string& action, const std::string& reward,
                      int max_steps, int warmup, const std::string& obs_extra = "") {
    return "{\"dataset_ref\":\"d\",\"symbol\":\"s\",\"observation\":{\"features\":[" + features + "]" +
           obs_extra + "},\"action_space\":" + action + ",\"reward\":\"" + reward +
           "\",\"episode\":{\"max_steps\":" + std::to_string(max_steps) +
           ",\"warmup\":" + std::to_string(warmup) + "}}";
}

// A spec that fails to parse is reported with its error message through a non-fatal expectation.
std::unique_ptr<Environment> make_env(const std::string& text) {
    auto env = create_environment(text);
    EXPECT_TRUE(env) << (env ? "" : env.error().message());
    return std::move(*env);
}

// Each bar is [ts, c, c, c, c] with ts counting from 0, so every price field equals the close.
std::string closes_load(std::initializer_list<double> closes) {
    std::string s = "{\"cmd\":\"load\",\"candles\":[";
    int t = 0;
    for (double c : closes) {
        // A comma goes before every bar except the first.
        if (t) s += ',';
        s += "[" + std::to_string(t++) + ",";
        append_plain(s, c);
        s += ",";
        append_plain(s, c);
        s += ",";
        append_plain(s, c);
        s += ",";
        append_plain(s, c);
        s += "]";
    }
    return s + "]}";
}

// The three actions map 0, 1, 2 to positions -1, 0, +1, as the Actions test shows.
const char* kDiscrete3 = "{\"type\":\"discrete\",\"n\":3}";
const char* kClose = "{\"kind\":\"price\",\"field\":\"close\"}";

// No features, two book levels and funding/oi give 2 × 4 + 2 = 10 columns. Each level lists
// bid_px, bid_sz, ask_px, ask_sz, and funding and oi come last.
TEST(Spec, LayoutAndResponse) {
    auto env = make_env(
        spec_text("", kDiscrete3, "pnl", 5, 0, ",\"include_book_levels\":2,\"include_funding_oi\":true"));
    std::string r(handle_command(*env, "{\"cmd\":\"spec\"}"));
    EXPECT_NE(r.find("\"observation_dim\":10,"), std::string::npos);
    EXPECT_NE(
        r.find(
            "\"feature_keys\":[\"micro.bid_px.0\",\"micro.bid_sz.0\",\"micro.ask_px.0\",\"micro.ask_sz.0\","
            "\"micro.bid_px.1\",\"micro.bid_sz.1\",\"micro.ask_px.1\",\"micro.ask_sz.1\",\"micro.funding\","
            "\"micro.oi\"]}"),
        std::string::npos);
    // Continuous bounds are echoed as reals, so the integer -1 in the spec comes back as -1.0.
    auto empty = make_env(spec_text("", "{\"type\":\"continuous\",\"low\":-1,\"high\":2.5}", "pnl", 5, 0));
    EXPECT_EQ(
        handle_command(*empty, "{\"cmd\":\"spec\"}"),
        "{\"observation_dim\":0,\"observation_low\":[],\"observation_high\":[],\"action_space\":{\"type\":"
        "\"continuous\",\"low\":-1.0,\"high\":2.5},\"feature_keys\":[]}");
}

// Columns are spread, imbalance, bid_px at level 5 and volume, then level-0 book fields, funding
// and oi. Row 3 shows imbalance (3 - 1) / (3 + 1) = 0.5, and row 2 shows spread 10 - 9 = 1. Row 1
// puts bid_px 100 in its level-0 column even with no asks. A missing level 5 reads 0.0.
TEST(Load, Columns) {
    auto env = make_env(
        spec_text("{\"kind\":\"microstructure\",\"field\":\"spread\"},{\"kind\":\"microstructure\",\"field\":"
                  "\"imbalance\"},"
                  "{\"kind\":\"microstructure\",\"field\":\"bid_px\",\"level\":5},{\"kind\":\"price\","
                  "\"field\":\"volume\"}",
                  kDiscrete3, "pnl", 5, 0, ",\"include_book_levels\":1,\"include_funding_oi\":true"));
    struct Row {
        const char* bar;
        const char* observation;
    };
    const Row rows[] = {
        {"{\"ts\":0,\"open\":1,\"high\":1,\"low\":1,\"close\":1,\"bid_px\":[100.0],\"ask_px\":[]}",
         "[0.0,0.0,0.0,0.0,100.0,0.0,0.0,0.0,0.0,0.0]"},
        {"{\"ts\":0,\"open\":1,\"high\":1,\"low\":1,\"close\":1,\"bid_px\":[9,8,7],\"ask_px\":[10],\"bid_"
         "sz\":[2],"
         "\"ask_sz\":[2],\"volume\":5}",
         "[1.0,0.0,0.0,5.0,9.0,2.0,10.0,2.0,0.0,0.0]"},
        {"{\"ts\":0,\"open\":1,\"high\":1,\"low\":1,\"close\":1,\"bid_sz\":[3],\"ask_sz\":[1],\"funding\":0."
         "0001}",
         "[0.0,0.5,0.0,0.0,0.0,3.0,0.0,1.0,0.0001,0.0]"},
        {"{\"ts\":0,\"open\":1,\"high\":1,\"low\":1,\"close\":1,\"bid_sz\":[1],\"ask_sz\":[-1],\"oi\":12.5}",
         "[0.0,0.0,0.0,0.0,0.0,1.0,0.0,-1.0,0.0,12.5]"},
    };
    for (const Row& row : rows) {
        std::string load = std::string("{\"cmd\":\"load\",\"candles\":[") + row.bar + "]}";
        // Each load replaces the previous bar, and reset with warmup 0 observes that single bar.
        ASSERT_EQ(handle_command(*env, load), "{\"ok\":true}");
        std::string r(handle_command(*env, "{\"cmd\":\"reset\"}"));
        // Only the observation part before "info" is compared.
        EXPECT_EQ(r.substr(0, r.find(",\"info\"")), std::string("{\"observation\":") + row.observation)
            << row.bar;
    }
}

// Both a load with no candles field and one with an empty array are refused as having no data.
TEST(Load, NoBarsAndStatePreservation) {
    auto env = make_env(spec_text(kClose, kDiscrete3, "pnl", 100, 0));
    EXPECT_EQ(handle_command(*env, "{\"cmd\":\"load\"}"), "{\"error\":\"no data loaded\",\"ok\":false}");
    EXPECT_EQ(handle_command(*env, "{\"cmd\":\"load\",\"candles\":[]}"),
              "{\"error\":\"no data loaded\",\"ok\":false}");
    ASSERT_EQ(handle_command(*env, closes_load({100, 101, 102})), "{\"ok\":true}");
    ASSERT_NE(handle_command(*env, "{\"cmd\":\"reset\"}").find("observation"), std::string_view::npos);
    // Failing commands leave the running episode as it was.
    for (const char* bad : {"{\"cmd\":\"load\"}", "{\"cmd\":\"load\",\"candles\":[[1]]}",
                            "{\"cmd\":\"step\"}", "{\"cmd\":\"step\",\"action\":7}", "{\"cmd\":\"nope\"}"})
        EXPECT_NE(handle_command(*env, bad).find("\"ok\":false"), std::string_view::npos) << bad;
    // This step is the first one taken after all the failing commands: action 2 is long +1 over
    // closes 100 to 101, giving reward 1.0 at bar 1. That shows none of those commands advanced
    // the episode.
    EXPECT_EQ(handle_command(*env, "{\"cmd\":\"step\",\"action\":2}"),
              "{\"observation\":[101.0],\"reward\":1.0,\"terminated\":false,\"truncated\":false,\"info\":{"
              "\"bar\":1.0,"
              "\"equity\":1.0,\"pos\":1.0,\"step\":1.0}}");
    // A successful load ends the episode.
    ASSERT_EQ(handle_command(*env, closes_load({5, 6})), "{\"ok\":true}");
    // Loading again clears the episode, so stepping requires a new reset.
    EXPECT_EQ(handle_command(*env, "{\"cmd\":\"step\",\"action\":1}"),
              "{\"error\":\"not reset\",\"ok\":false}");
}

// Case 1 has ten bars from bar 0, so nine steps reach the last bar and terminate. Case 2 has
// warmup 9 and starts on the last bar, so nothing can be stepped. With max_steps 1 the single step
// truncates. With two bars it also hits the end, so both flags are set. With warmup 3 and
// max_steps 4, the fourth step truncates at bar 7.
TEST(Episode, FlagsAndBounds) {
    struct Case {
        int bars, warmup, max_steps, steps_ok;
        bool last_terminated, last_truncated;
    };
    const Case cases[] = {
        {10, 0, 100, 9, true, false},   // the ninth step reaches the last bar
        {10, 9, 100, 0, false, false},  // starts on the last bar: no step at all
        {5, 0, 1, 1, false, true},     {2, 0, 1, 1, true, true}, {10, 3, 4, 4, false, true},
    };
    for (const Case& c : cases) {
        auto env = make_env(spec_text(kClose, kDiscrete3, "pnl", c.max_steps, c.warmup));
        std::string load = "{\"cmd\":\"load\",\"candles\":[";
        // Every bar is flat at 1, so rewards play no part; only the bounds do.
        for (int i = 0; i < c.bars; ++i) load += (i ? ",[" : "[") + std::to_string(i) + ",1,1,1,1]";
        ASSERT_EQ(handle_command(*env, load + "]}"), "{\"ok\":true}");
        ASSERT_NE(handle_command(*env, "{\"cmd\":\"reset\"}").find("observation"), std::string_view::npos);
        std::string last;
        for (int i = 0; i < c.steps_ok; ++i) {
            last = handle_command(*env, "{\"cmd\":\"step\",\"action\":1}");
            // Neither flag may appear before the final allowed step.
            bool final_step = i + 1 == c.steps_ok;
            EXPECT_EQ(last.find("\"terminated\":true") != std::string::npos, final_step && c.last_terminated);
            EXPECT_EQ(last.find("\"truncated\":true") != std::string::npos, final_step && c.last_truncated);
        }
        // After the last allowed step, the next step is refused as done, including in the case
        // that allowed no steps.
        EXPECT_EQ(handle_command(*env, "{\"cmd\":\"step\",\"action\":1}"),
                  "{\"error\":\"episode done\",\"ok\":false}");
    }
    // Warmup 10 over ten bars would start past the last bar index 9, so reset fails. A failed
    // reset leaves no episode, and the step is refused as not reset.
    auto env = make_env(spec_text(kClose, kDiscrete3, "pnl", 5, 10));
    ASSERT_EQ(handle_command(*env, closes_load({1, 2, 3, 4, 5, 6, 7, 8, 9, 10})), "{\"ok\":true}");
    EXPECT_EQ(handle_command(*env, "{\"cmd\":\"reset\"}"),
              "{\"error\":\"data: warmup exceeds the loaded dataset\",\"ok\":false}");
    EXPECT_EQ(handle_command(*env, "{\"cmd\":\"step\",\"action\":1}"),
              "{\"error\":\"not reset\",\"ok\":false}");
}

// A missing action is reported before missing data, but an out-of-range action 9 is reported as no
// data. After a load, the same action 9 gives "not reset". So the range check comes after both the
// data and reset checks.
TEST(Episode, StepCheckOrder) {
    auto env = make_env(spec_text(kClose, kDiscrete3, "pnl", 5, 0));
    EXPECT_EQ(handle_command(*env, "{\"cmd\":\"step\"}"),
              "{\"error\":\"bad action: missing action\",\"ok\":false}");
    EXPECT_EQ(handle_command(*env, "{\"cmd\":\"step\",\"action\":9}"),
              "{\"error\":\"no data loaded\",\"ok\":false}");
    EXPECT_EQ(handle_command(*env, "{\"cmd\":\"reset\"}"), "{\"error\":\"no data loaded\",\"ok\":false}");
    ASSERT_EQ(handle_command(*env, closes_load({1, 2})), "{\"ok\":true}");
    EXPECT_EQ(handle_command(*env, "{\"cmd\":\"step\",\"action\":9}"),
              "{\"error\":\"not reset\",\"ok\":false}");
}

// Discrete index i of n maps to -1 + 2i / (n - 1), so 3 of 5 gives 0.5, and n = 1 gives 0.0.
// Indices must be whole numbers in [0, n), written as "0..n". -0.0 and 1.0 are accepted as whole.
// Continuous actions are clamped into [low, high].
TEST(Episode, Actions) {
    struct Case {
        const char* space;
        const char* action;
        const char* result;  // the pos info value, or the error text
    };
    const Case cases[] = {
        {"{\"type\":\"discrete\",\"n\":3}", "0", "\"pos\":-1.0"},
        {"{\"type\":\"discrete\",\"n\":3}", "1", "\"pos\":0.0"},
        {"{\"type\":\"discrete\",\"n\":3}", "-0.0", "\"pos\":-1.0"},
        {"{\"type\":\"discrete\",\"n\":5}", "3", "\"pos\":0.5"},
        {"{\"type\":\"discrete\",\"n\":2}", "1.0", "\"pos\":1.0"},
        {"{\"type\":\"discrete\",\"n\":1}", "0", "\"pos\":0.0"},
        {"{\"type\":\"discrete\",\"n\":3}", "3", "bad action: discrete action 3 not in 0..3"},
        {"{\"type\":\"discrete\",\"n\":3}", "1.5", "bad action: discrete action 1.5 not in 0..3"},
        {"{\"type\":\"discrete\",\"n\":3}", "-1", "bad action: discrete action -1 not in 0..3"},
        {"{\"type\":\"discrete\",\"n\":3}", "1e-7", "bad action: discrete action 0.0000001 not in 0..3"},
        {"{\"type\":\"discrete\",\"n\":1}", "1", "bad action: discrete action 1 not in 0..1"},
        {"{\"type\":\"discrete\",\"n\":2}", "0.5", "bad action: discrete action 0.5 not in 0..2"},
        {"{\"type\":\"continuous\",\"low\":-1,\"high\":1}", "5", "\"pos\":1.0"},
        {"{\"type\":\"continuous\",\"low\":-1,\"high\":1}", "-0.25", "\"pos\":-0.25"},
        {"{\"type\":\"continuous\",\"low\":-1,\"high\":1}", "-1e300", "\"pos\":-1.0"},
    };
    for (const Case& c : cases) {
        auto env = make_env(spec_text(kClose, c.space, "pnl", 5, 0));
        ASSERT_EQ(handle_command(*env, closes_load({100, 101})), "{\"ok\":true}");
        ASSERT_NE(handle_command(*env, "{\"cmd\":\"reset\"}").find("observation"), std::string_view::npos);
        std::string r(handle_command(*env, std::string("{\"cmd\":\"step\",\"action\":") + c.action + "}"));
        EXPECT_NE(r.find(c.result), std::string::npos) << c.space << " " << c.action << " -> " << r;
    }
}

// pnl is position times the close change: short over 100 to 99.5 earns 0.5, then long over 99.5 to
// 101 earns 1.5. log_return is position times ln(110/100) rounded to eight decimals. For sharpe,
// the mean 2 of entries 1 and 3 is divided by 1. That is the deviation dividing by the count, and
// a single entry gives 0.
TEST(Episode, Rewards) {
    struct Case {
        const char* reward;
        std::initializer_list<double> closes;
        std::vector<const char*> actions;   // discrete n = 3: 0 short, 1 flat, 2 long
        std::vector<const char*> expected;  // substrings of each step's response
    };
    const Case cases[] = {
        {"pnl", {100, 101}, {"2"}, {"\"reward\":1.0,"}},
        {"pnl", {100, 99.5, 101}, {"0", "2"}, {"\"reward\":0.5,", "\"reward\":1.5,"}},
        {"log_return", {100, 110}, {"2"}, {"\"reward\":0.09531018,"}},
        {"log_return", {100, 110}, {"0"}, {"\"reward\":-0.09531018,"}},
        {"log_return", {100, -5}, {"2"}, {"\"reward\":0.0,"}},  // ln of a negative ratio is cleaned to 0.0
        // pnl entries 1 then 3: S([1]) = 0, S([1,3]) = 2 / 1.
        {"sharpe", {100, 101, 104}, {"2", "2"}, {"\"reward\":0.0,", "\"reward\":2.0,"}},
        {"sharpe", {100, 101, 104}, {"2", "2"}, {"\"sharpe\":0.0,", "\"sharpe\":2.0,"}},
    };
    for (const Case& c : cases) {
        auto env = make_env(spec_text(kClose, kDiscrete3, c.reward, 10, 0));
        std::string load = "{\"cmd\":\"load\",\"candles\":[";
        int t = 0;
        for (double close : c.closes) {
            // Open, high and low stay at 1 and only the close varies, so rewards depend on the
            // close alone.
            load += (t ? ",[" : "[") + std::to_string(t) + ",1,1,1,";
            append_plain(load, close);
            load += "]";
            ++t;
        }
        ASSERT_EQ(handle_command(*env, load + "]}"), "{\"ok\":true}");
        // The reset answer carries a "sharpe" info field only when the reward is sharpe.
        std::string reset(handle_command(*env, "{\"cmd\":\"reset\",\"seed\":7}"));
        EXPECT_EQ(reset.find("\"sharpe\"") != std::string::npos, std::string(c.reward) == "sharpe");
        for (std::size_t i = 0; i < c.actions.size(); ++i) {
            std::string r(handle_command(
                *env, std::string("{\"cmd\":\"step\",\"seed\":3,\"action\":") + c.actions[i] + "}"));
            EXPECT_NE(r.find(c.expected[i]), std::string::npos) << c.reward << " step " << i << ": " << r;
        }
    }
}

// Warmup 1 starts on bar 1, whose close 2 is the observation. Seeds 7 and 8 give byte-identical
// answers.
TEST(Episode, ResetIgnoresTheSeedInItsAnswer) {
    auto env = make_env(spec_text(kClose, kDiscrete3, "sharpe", 10, 1));
    ASSERT_EQ(handle_command(*env, closes_load({1, 2, 3})), "{\"ok\":true}");
    std::string a(handle_command(*env, "{\"cmd\":\"reset\",\"seed\":7}"));
    std::string b(handle_command(*env, "{\"cmd\":\"reset\",\"seed\":8}"));
    EXPECT_EQ(a, b);
    EXPECT_EQ(a,
              "{\"observation\":[2.0],\"info\":{\"bar\":1.0,\"equity\":0.0,\"pos\":0.0,\"sharpe\":0.0,"
              "\"step\":0.0}}");
}

}  // namespace
}  // namespace tolvane::gym
