// Reader failures: message and position for every form, through the command and the spec readers.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "env.hpp"
#include "json_reader.hpp"
#include "spec.hpp"

namespace tolvane::gym {
namespace {

// One reader input with the exact message it must produce. The same table shape drives both
// readers, so a single comparison checks a rejection's wording and its position.
struct Case {
    std::string text;
    std::string error;  // the reader's message with position; empty when the text reads
};

// Runs the command reader on the text and returns its error text, or an empty string when it
// reads. A case whose expected message is empty therefore asserts acceptance.
std::string command_error(const std::string& text) {
    auto cmd = read_command(text);
    return cmd ? std::string() : cmd.error().text;
}

// Each rejection must give the reader's message plus the line and column reached. For example,
// "{\"cmd\":\"version\",}" is 18 characters, and the trailing comma is reported at column 18, the
// closing brace after it. "" gives column 0 and "   " gives column 3, so the column counts the
// characters read on the line, not where the value began.
TEST(CommandReader, MessagesAndPositions) {
    // 300 brackets under an unknown key is deeper than the 130 levels the spec reader refuses
    // further down. Accepting it shows that the command reader skips unread values without that
    // limit.
    const std::string nested =
        "{\"cmd\":\"version\",\"x\":" + std::string(300, '[') + std::string(300, ']') + "}";
    // Positions keep counting across records and lines. In "[\"version\",[],null,1,2]" the four
    // positional elements end at the comma in column 21, so the fifth element is reported as
    // trailing characters at column 22. In the three-line seed case the column restarts after each
    // newline, so "  -3" reports column 4.
    const Case cases[] = {
        // Text ends inside a value.
        {"", "EOF while parsing a value at line 1 column 0"},
        {"   ", "EOF while parsing a value at line 1 column 3"},
        {"{", "EOF while parsing an object at line 1 column 1"},
        {"{\"cmd\"", "EOF while parsing an object at line 1 column 6"},
        {"{\"cmd\":", "EOF while parsing a value at line 1 column 7"},
        {"{\"cmd\":\"ver", "EOF while parsing a string at line 1 column 11"},
        {"[\"version\"", "EOF while parsing a list at line 1 column 10"},
        // Malformed JSON.
        {"{\"cmd\":\"version\",}", "trailing comma at line 1 column 18"},
        {"[\"version\",]", "trailing comma at line 1 column 12"},
        {"{\"cmd\":\"version\" \"x\":1}", "expected `,` or `}` at line 1 column 18"},
        {"[\"version\" 1]", "expected `,` or `]` at line 1 column 12"},
        {"{\"cmd\" \"version\"}", "expected `:` at line 1 column 8"},
        {"{1:2}", "key must be a string at line 1 column 2"},
        {"{\"cmd\":\"version\"} x", "trailing characters at line 1 column 19"},
        {"[\"version\",[],null,1,2]", "trailing characters at line 1 column 22"},
        {"{\"cmd\":\"version\",\"x\":tru}", "expected ident at line 1 column 25"},
        {"{\"cmd\":\"version\",\"x\":[1,]}", "expected value at line 1 column 25"},
        {"{\"cmd\":\"version\",\"action\":-}", "invalid number at line 1 column 28"},
        {"{\"cmd\":\"version\",\"action\":01}", "invalid number at line 1 column 28"},
        {"{\"cmd\":\"version\",\"action\":1.}", "invalid number at line 1 column 29"},
        {"{\"cmd\":\"version\",\"action\":1e}", "invalid number at line 1 column 29"},
        {"{\"cmd\":\"version\",\"action\":1e400}", "number out of range at line 1 column 31"},
        {"{\"cmd\":\"vers\\ion\"}", "invalid escape at line 1 column 14"},
        {"{\"cmd\":\"\\uZZZZ\"}", "invalid escape at line 1 column 14"},
        {"{\"cmd\":\"ver\x01sion\"}",
         "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 12"},
        {"{\"cmd\":\"version\",\"x\":\"a\x01\"}",
         "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 23"},
        {"{\"cmd\":\"\\uDC00\"}", "lone leading surrogate in hex escape at line 1 column 14"},
        {"{\"cmd\":\"\\uD800\\u0041\"}", "lone leading surrogate in hex escape at line 1 column 20"},
        {"{\"cmd\":\"\\uD800x\"}", "unexpected end of hex escape at line 1 column 15"},
        {"{\"cmd\":\"\\u12\"}", "invalid escape at line 1 column 14"},
        {"{\"cmd\":\"\\u12", "EOF while parsing a string at line 1 column 12"},
        // Records.
        {"{\"seed\":1}", "missing field `cmd` at line 1 column 10"},
        {"{\"cmd\":\"version\",\"cmd\":\"spec\"}", "duplicate field `cmd` at line 1 column 22"},
        {"[]", "invalid length 0, expected struct Command with 4 elements at line 1 column 2"},
        {"[\"version\",[[1,2,3]]]",
         "invalid length 3, expected struct Candle with 12 elements at line 1 column 19"},
        {"{\"cmd\":\"version\",\"candles\":[{\"ts\":1,\"open\":1,\"high\":1,\"low\":1}]}",
         "missing field `close` at line 1 column 62"},
        {"{\"cmd\":\"version\",\"candles\":[{\"ts\":1,\"open\":1,\"high\":1,\"low\":1,\"close\":1,\"close\":"
         "2}]}",
         "duplicate field `close` at line 1 column 79"},
        // Wrong types and ranges.
        {"null", "invalid type: null, expected struct Command at line 1 column 4"},
        {"5", "invalid type: integer `5`, expected struct Command at line 1 column 1"},
        {"\"x\"", "invalid type: string \"x\", expected struct Command at line 1 column 3"},
        {"{\"cmd\":5}", "invalid type: integer `5`, expected a string at line 1 column 8"},
        {"{\"cmd\":[1]}", "invalid type: sequence, expected a string at line 1 column 7"},
        {"{\"cmd\":\"version\",\"candles\":{}}",
         "invalid type: map, expected a sequence at line 1 column 27"},
        {"{\"cmd\":\"version\",\"action\":\"x\"}",
         "invalid type: string \"x\", expected f64 at line 1 column 29"},
        {"{\"cmd\":\"version\",\"action\":true}",
         "invalid type: boolean `true`, expected f64 at line 1 column 30"},
        {"{\"cmd\":\"version\",\"seed\":-1}",
         "invalid value: integer `-1`, expected u64 at line 1 column 26"},
        {"{\"cmd\":\"version\",\"seed\":1.5}",
         "invalid type: floating point `1.5`, expected u64 at line 1 column 27"},
        {"{\"cmd\":\"version\",\"seed\":18446744073709551616}",
         "invalid type: floating point `1.8446744073709552e19`, expected u64 at line 1 column 44"},
        {"{\"cmd\":\"version\",\"candles\":[[1.5,1,1,1,1]]}",
         "invalid type: floating point `1.5`, expected i64 at line 1 column 32"},
        {"{\"cmd\":\"version\",\"candles\":[[9223372036854775808,1,1,1,1]]}",
         "invalid value: integer `9223372036854775808`, expected i64 at line 1 column 48"},
        {"{\"cmd\":\"version\",\n\"seed\":\n  -3}",
         "invalid value: integer `-3`, expected u64 at line 3 column 4"},
        // Accepted forms.
        {"{\"cmd\":\"version\",\"seed\":18446744073709551615}", ""},
        {"{\"cmd\":\"version\",\"seed\":null,\"action\":null}", ""},
        {"{\"cmd\":\"version\",\"action\":-0}", ""},
        {"{\"cmd\":\"version\",\"action\":18446744073709551616}", ""},
        {"{\"cmd\":\"version\",\"action\":1e-400}", ""},
        {" \t\r\n{\"cmd\":\"version\"} \n", ""},
        {nested, ""},  // skipped values may nest beyond the depth limit
    };
    // The input text is streamed after a failed comparison so the failing table row can be
    // identified.
    for (const Case& c : cases) EXPECT_EQ(command_error(c.text), c.error) << c.text;
}

// The array form fills fields by position: command name, candle list, seed, action. A null seed
// leaves the seed empty, and 1 becomes the action 1.0.
TEST(CommandReader, ArrayFormAndDefaults) {
    auto cmd = read_command("[\"step\",[],null,1]");
    ASSERT_TRUE(cmd);
    EXPECT_EQ(cmd->cmd, "step");
    EXPECT_EQ(cmd->action, 1.0);
    EXPECT_FALSE(cmd->seed);

    // Candles come in two forms. The array [1,10,11,9,10.5] supplies ts, open, high, low and
    // close, leaving volume at 0. The object form takes keys in any order, reads null funding as
    // absent and skips unknown keys such as "whatever", even when they hold nested values.
    auto load = read_command(
        "{\"cmd\":\"load\",\"candles\":[[1,10,11,9,10.5],{\"close\":2,\"ts\":-4,\"open\":1,\"high\":3,"
        "\"low\":0.5,"
        "\"funding\":null,\"oi\":7,\"bid_px\":[1,2],\"ask_sz\":[3],\"whatever\":{\"a\":[1]}}]}");
    ASSERT_TRUE(load);
    const CandleBatch& b = load->candles;
    ASSERT_EQ(b.candles.size(), 2u);
    const Candle& c0 = b.candles[0];
    EXPECT_EQ(c0.ts, 1);
    EXPECT_EQ(c0.close, 10.5);
    EXPECT_EQ(c0.volume, 0.0);
    // The first candle gave no book levels, so its bid price list has zero entries.
    EXPECT_EQ(c0.bid_px.count, 0u);
    EXPECT_FALSE(c0.funding);
    const Candle& c1 = b.candles[1];
    EXPECT_EQ(c1.ts, -4);
    EXPECT_FALSE(c1.funding);
    EXPECT_EQ(c1.oi, 7.0);
    // entry looks a level up through the batch. bid_px holds [1,2], so index 1 is 2.0 and index 2,
    // past the stored values, reads 0.0.
    EXPECT_EQ(b.entry(c1.bid_px, 1), 2.0);
    EXPECT_EQ(b.entry(c1.bid_px, 2), 0.0);
    EXPECT_EQ(b.entry(c1.ask_sz, 0), 3.0);
}

// Each decimal text, read as the action, must give the nearest double. For example,
// 9007199254740993 is 2^53+1; it lies halfway between two doubles and rounds to the even one,
// 2^53.
TEST(CommandReader, RealsAreCorrectlyRounded) {
    const std::pair<const char*, double> cases[] = {
        {"0.1", 0.1},
        {"2.2250738585072011e-308", 2.2250738585072011e-308},
        {"9007199254740993", 9007199254740992.0},
        {"1.7976931348623157e308", 1.7976931348623157e308},
        {"-0.0", -0.0},
        {"123456789012345678901234567890", 1.2345678901234568e29},
        // Around the exact-arithmetic shortcut: 2^53 digits, 10^22 and one beyond each.
        {"9007199254740.992", 9007199254740.992},
        {"9007199254740.993", 9007199254740.993},
        {"1e22", 1e22},
        {"1e23", 1e23},
        {"1e-22", 1e-22},
        {"4.35679e-23", 4.35679e-23},
        {"-100.50e-0", -100.5},
        {"0.000000000000000000000000000001", 1e-30},
    };
    // Each text is wrapped as the action of a minimal command, so the number goes through the full
    // command reader, not the number routine alone.
    for (auto [text, value] : cases) {
        auto cmd = read_command(std::string("{\"cmd\":\"x\",\"action\":") + text + "}");
        ASSERT_TRUE(cmd) << text;
        EXPECT_EQ(*cmd->action, value) << text;
        // -0.0 and 0.0 compare equal, so the sign is checked separately to catch a lost negative
        // zero.
        EXPECT_EQ(std::signbit(*cmd->action), std::signbit(value)) << text;
    }
}

// 100000 texts from a fixed seed of 7, so any failure reproduces on every run.
TEST(CommandReader, RealsAgreeWithTheGeneralConversion) {
    // Random decimal texts of every length and scale read back as std::from_chars reads them.
    std::mt19937_64 rng(7);
    for (int i = 0; i < 100000; ++i) {
        // Built in a char buffer: GCC 12 warns falsely about string concatenation here.
        char buf[64];
        // Draws a digit string below 10^18 and shifts it right by 0 to 59 bits, so the digit count
        // varies from 1 to 18 and small values are common.
        const int len =
            std::snprintf(buf, sizeof buf, "%llu",
                          static_cast<unsigned long long>(rng() % 1000000000000000000ULL >> (rng() % 60)));
        // Position of the decimal point among the len digits, from 0 (before all of them) to len
        // (after all of them).
        const auto point = static_cast<int>(rng() % static_cast<unsigned>(len + 1));
        char text_buf[96];
        // Adds an optional minus sign, then the first point digits. When point is 0 it adds a "0"
        // so the text never starts with '.', and it adds '.' only when digits follow. For example,
        // "12345" gives "12.345" at point 2, "0.12345" at point 0 and "12345" at point 5.
        int n = std::snprintf(text_buf, sizeof text_buf, "%s%.*s%s%s%s", rng() % 2 ? "-" : "", point, buf,
                              point == 0 ? "0" : "", point < len ? "." : "", buf + point);
        // One text in three gets an exponent from -30 to 29, appended after the digits already
        // written.
        if (rng() % 3 == 0)
            n += std::snprintf(text_buf + n, sizeof text_buf - static_cast<unsigned>(n), "e%d",
                               static_cast<int>(rng() % 60) - 30);
        const std::string text(text_buf, static_cast<std::size_t>(n));
        JsonReader r(text);
        // The JSON reader's number routine is called directly on the bare text.
        double ours = r.read_f64();
        double general = 0.0;
        // std::from_chars is the reference conversion. ASSERT stops at the first mismatch instead
        // of reporting thousands.
        std::from_chars(text.data(), text.data() + text.size(), general);
        ASSERT_EQ(ours, general) << text;
        ASSERT_EQ(std::signbit(ours), std::signbit(general)) << text;
    }
}

// Assembles a spec with fixed dataset_ref and symbol and the four parts in this order. extra goes
// before the closing brace and must begin with a comma. The prefix takes 46 characters, so the
// observation starts at column 47. The default 15-character observation ends at 61, and after
// ",\"action_space\":" the action starts at column 78. That is why the bare action "5" is reported
// at column 78.
std::string spec_error(const std::string& obs, const std::string& action, const std::string& reward,
                       const std::string& episode, const std::string& extra = "") {
    std::string text = "{\"dataset_ref\":\"d\",\"symbol\":\"s\",\"observation\":" + obs +
                       ",\"action_space\":" + action + ",\"reward\":" + reward + ",\"episode\":" + episode +
                       extra + "}";
    // As with command_error, success returns an empty string. Otherwise the result is the error's
    // full message with its category prefix.
    auto env = create_environment(text);
    return env ? std::string() : env.error().message();
}

// The action space is an internally tagged form. It is read as an object with "type" in any
// position, or as an array starting with the variant name. Read errors carry the "parse:" prefix
// and a position. Checks made after reading carry "bad spec:", and a failed registry lookup gives
// "unknown indicator:".
TEST(SpecReader, TaggedFormsEnumerationsAndChecks) {
    const std::string obs = "{\"features\":[]}";
    const std::string disc = "{\"type\":\"discrete\",\"n\":3}";
    const std::string ep = "{\"max_steps\":10}";
    // Puts the given feature records inside the observation's feature list.
    auto feat = [](const std::string& f) { return "{\"features\":[" + f + "]}"; };
    struct SpecCase {
        std::string obs, action, reward, episode, extra, error;
    };
    // The first row breaks two checks, max_steps 0 and n 0, yet reports max_steps, so the creation
    // checks run in the listed order. A unit reward variant is accepted as {"sharpe":null} but not
    // with a value. A price field takes a string or a single-key map. Nesting 130 deep fails at
    // the recursion limit, while 120 passes the reader and fails only at the registry lookup of X.
    const SpecCase cases[] = {
        // Creation checks, in order.
        {obs, "{\"type\":\"discrete\",\"n\":0}", "\"pnl\"", "{\"max_steps\":0}", "",
         "bad spec: episode.max_steps must be > 0"},
        {obs, "{\"type\":\"continuous\",\"low\":1,\"high\":1}", "\"pnl\"", ep, "",
         "bad spec: continuous action space needs low < high"},
        {obs, "{\"type\":\"discrete\",\"n\":0}", "\"pnl\"", ep, "",
         "bad spec: discrete action space needs n >= 1"},
        {obs, "{\"type\":\"continuous\",\"low\":-1,\"high\":1}", "\"pnl\"", ep, "", ""},
        {obs, "[\"continuous\",-1,1]", "\"pnl\"", ep, "", ""},
        {obs, "{\"n\":3,\"type\":\"discrete\"}", "\"pnl\"", ep, "", ""},
        // The tag: missing, unknown, duplicated, wrong type.
        {obs, "{\"n\":3}", "\"pnl\"", ep, "", "parse: missing field `type` at line 1 column 84"},
        {obs, "{\"type\":\"box\"}", "\"pnl\"", ep, "",
         "parse: unknown variant `box`, expected `discrete` or `continuous` at line 1 column 90"},
        {obs, "{\"type\":\"discrete\",\"type\":\"discrete\",\"n\":1}", "\"pnl\"", ep, "",
         "parse: duplicate field `type` at line 1 column 102"},
        {obs, "{\"type\":5}", "\"pnl\"", ep, "",
         "parse: invalid type: integer `5`, expected variant identifier at line 1 column 86"},
        {obs, "5", "\"pnl\"", ep, "",
         "parse: invalid type: integer `5`, expected internally tagged enum ActionSpace at line 1 column 78"},
        // Fields of a tagged form.
        {obs, "{\"type\":\"discrete\"}", "\"pnl\"", ep, "", "parse: missing field `n` at line 1 column 96"},
        {obs, "[\"continuous\",-1]", "\"pnl\"", ep, "",
         "parse: invalid length 1, expected struct variant ActionSpace::Continuous with 2 elements at line 1 "
         "column 94"},
        {obs, "[\"discrete\",2,3]", "\"pnl\"", ep, "",
         "parse: invalid length 2, expected 1 element in sequence at line 1 column 93"},
        {obs, "{\"type\":\"discrete\",\"n\":-1}", "\"pnl\"", ep, "",
         "parse: invalid value: integer `-1`, expected u32 at line 1 column 103"},
        {obs, "{\"type\":\"discrete\",\"n\":4294967296}", "\"pnl\"", ep, "",
         "parse: invalid value: integer `4294967296`, expected u32 at line 1 column 111"},
        {obs, "{\"type\":\"discrete\",\"n\":1.5}", "\"pnl\"", ep, "",
         "parse: invalid type: floating point `1.5`, expected u32 at line 1 column 104"},
        // Reward names.
        {obs, disc, "\"foo\"", ep, "",
         "parse: unknown variant `foo`, expected one of `pnl`, `sharpe`, `log_return` at line 1 column 117"},
        {obs, disc, "{\"sharpe\":null}", ep, "", ""},
        {obs, disc, "{\"sharpe\":1}", ep, "",
         "parse: invalid type: integer `1`, expected unit at line 1 column 123"},
        // Features.
        {feat("{\"kind\":\"price\",\"field\":\"mid\"},{\"kind\":\"price\",\"field\":\"close\"}"), disc,
         "\"pnl\"", ep, "",
         "parse: unknown variant `mid`, expected one of `open`, `high`, `low`, `close`, `volume` at line 1 "
         "column 90"},
        {feat("{\"kind\":\"price\",\"field\":{\"close\":null}}"), disc, "\"pnl\"", ep, "", ""},
        {feat("{\"kind\":\"price\",\"field\":{\"close\":null,\"open\":null}}"), disc, "\"pnl\"", ep, "",
         "parse: invalid value: map, expected map with a single key at line 1 column 111"},
        {feat("{\"kind\":\"price\",\"field\":5}"), disc, "\"pnl\"", ep, "",
         "parse: invalid type: integer `5`, expected string or map at line 1 column 86"},
        {feat("{\"kind\":\"micro\",\"field\":\"spread\"}"), disc, "\"pnl\"", ep, "",
         "parse: unknown variant `micro`, expected one of `indicator`, `price`, `microstructure` at line 1 "
         "column 74"},
        {feat("{\"kind\":\"microstructure\",\"field\":\"depth\"}"), disc, "\"pnl\"", ep, "",
         "parse: unknown variant `depth`, expected one of `bid_px`, `bid_sz`, `ask_px`, `ask_sz`, `spread`, "
         "`imbalance`, `funding`, `oi` at line 1 column 101"},
        {feat("{\"kind\":\"indicator\",\"params\":[14]}"), disc, "\"pnl\"", ep, "",
         "parse: missing field `name` at line 1 column 94"},
        {feat("{\"kind\":\"indicator\",\"name\":\"X\",\"params\":[\"a\"]}"), disc, "\"pnl\"", ep, "",
         "parse: invalid type: string \"a\", expected f64 at line 1 column 106"},
        {feat("[]"), disc, "\"pnl\"", ep, "", "parse: missing field `kind` at line 1 column 61"},
        {feat("{\"kind\":\"indicator\",\"name\":\"X\",\"x\":" + std::string(130, '[') +
              std::string(130, ']') + "}"),
         disc, "\"pnl\"", ep, "", "parse: recursion limit exceeded at line 1 column 218"},
        {feat("{\"kind\":\"indicator\",\"name\":\"X\",\"x\":" + std::string(120, '[') +
              std::string(120, ']') + "}"),
         disc, "\"pnl\"", ep, "", "unknown indicator: X"},
        {feat("{\"kind\":\"indicator\",\"name\":\"NoSuchIndicator\",\"params\":[14]}"), disc, "\"pnl\"", ep,
         "", "unknown indicator: NoSuchIndicator"},
        // Seed.
        {obs, disc, "\"pnl\"", ep, ",\"seed\":-1",
         "parse: invalid value: integer `-1`, expected u64 at line 1 column 154"},
        {obs, disc, "\"pnl\"", ep, ",\"seed\":null", ""},
    };
    // The observation and action text are streamed on failure to identify the row.
    for (const SpecCase& c : cases)
        EXPECT_EQ(spec_error(c.obs, c.action, c.reward, c.episode, c.extra), c.error)
            << c.obs << " " << c.action;
}

// A missing required field is reported at the end of the object: column 40 is this text's closing
// brace. dataset_ref is named even though symbol and episode are present, which shows the required
// fields are checked in table order.
TEST(SpecReader, MissingRequiredFieldsInTableOrder) {
    auto env = create_environment("{\"episode\":{\"max_steps\":1},\"symbol\":\"s\"}");
    ASSERT_FALSE(env);
    EXPECT_EQ(env.error().message(), "parse: missing field `dataset_ref` at line 1 column 40");
    // An empty object reports the same first field, at column 2, its closing brace.
    auto empty = create_environment("{}");
    EXPECT_EQ(empty.error().message(), "parse: missing field `dataset_ref` at line 1 column 2");
}

}  // namespace
}  // namespace tolvane::gym
