// Readers of the command, bar and spec records.
//
// Records are objects (unknown keys skipped, duplicates refused, missing required fields reported in
// field order) or arrays of their fields in order (trailing optional fields may be left out). The
// two tagged forms (`Feature` with `kind`, `ActionSpace` with `type`) are first read whole into a
// small value tree, because the tag may come after the fields it selects; their fields are then
// taken from that tree.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "json_reader.hpp"
#include "number_text.hpp"
#include "spec.hpp"

namespace tolvane::gym {
namespace {

// --- field bookkeeping --------------------------------------------------------------------------

/// Which fields of a record have been seen; refuses duplicates and reports the first missing one.
template <std::size_t N>
class FieldSet {
  public:
    // Holds a reference to the names array, so that array must outlive the set. Every caller
    // passes a static array. All seen flags start false.
    explicit FieldSet(const std::string_view (&names)[N]) : names_(names) {}

    /// Index of `key` among the fields, or -1 for a key of no field.
    int find(std::string_view key) const {
        // Linear search, which is enough for at most seven names. Callers skip keys that answer
        // -1.
        for (std::size_t i = 0; i < N; ++i)
            if (names_[i] == key) return static_cast<int>(i);
        return -1;
    }
    void mark(int i) {
        // A repeated key such as {"max_steps":1,"max_steps":2} fails here. The error has no
        // position until the enclosing read_record has looked for its closing bracket.
        if (seen_[i]) fail_unpositioned(duplicate_field(names_[i]));
        seen_[i] = true;
    }
    bool seen(int i) const { return seen_[i]; }
    // Callers require only leading indices, because required fields come first in each names
    // array.
    void require(int i) const {
        if (!seen_[i]) fail_unpositioned(missing_field(names_[i]));
    }

  private:
    const std::string_view (&names_)[N];
    bool seen_[N] = {};
};

/// Reads the next element of an array-form record, or reports the array too short when `required`.
bool next_field(JsonReader::Seq& seq, std::size_t index, bool required, std::string_view desc) {
    // `index` is the number of elements already read. For example, a three-element EnvSpec array
    // fails here with invalid_length(3, desc).
    if (seq.next()) return true;
    if (required) fail_unpositioned(invalid_length(index, desc));
    return false;
}

// --- a small value tree for the tagged forms ----------------------------------------------------

struct Content {
    // Unit stands for null and is also the default, so an unset Content describes itself as null.
    enum class Kind : std::uint8_t { Bool, U64, I64, F64, String, Unit, Seq, Map };
    Kind kind = Kind::Unit;
    bool b = false;
    JsonNumber number{};
    std::string s;
    std::vector<Content> items;  // Seq: the elements; Map: key, value, key, value, ...
};

// Gives the found-value text for type and value errors. Containers are named only by kind, not by
// their contents.
std::string describe(const Content& c) {
    switch (c.kind) {
        case Content::Kind::Bool:
            return c.b ? "boolean `true`" : "boolean `false`";
        case Content::Kind::U64:
        case Content::Kind::I64:
        case Content::Kind::F64:
            return describe_number(c.number);
        case Content::Kind::String:
            return describe_string(c.s);
        case Content::Kind::Unit:
            return "null";
        case Content::Kind::Seq:
            return "sequence";
        case Content::Kind::Map:
            return "map";
    }
    return {};
}

Content number_content(const JsonNumber& n) {
    Content c;
    c.number = n;
    c.kind = n.kind == JsonNumber::Kind::U64   ? Content::Kind::U64
             : n.kind == JsonNumber::Kind::I64 ? Content::Kind::I64
                                               : Content::Kind::F64;
    return c;
}

Content string_content(std::string_view s) {
    Content c;
    c.kind = Content::Kind::String;
    c.s = std::string(s);
    return c;
}

// Builds a tree of one value of any kind. It dispatches on the first byte and recurses for
// containers, and enter/leave count the depth so deep nesting still hits the recursion limit.
Content read_content(JsonReader& r) {
    int c = r.skip_ws();
    Content out;
    switch (c) {
        case JsonReader::kEof:
            r.fail_peek("EOF while parsing a value");
        case 'n':
            r.eat();
            r.parse_ident("ull");
            return out;
        case 't':
        case 'f':
            r.eat();
            r.parse_ident(c == 't' ? "rue" : "alse");
            out.kind = Content::Kind::Bool;
            out.b = c == 't';
            return out;
        case '-':
            r.eat();
            return number_content(r.parse_number(false));
        case '"':
            r.eat();
            // The tree takes its own copy of the text, since parse_str's view lasts only until the
            // next string is read.
            return string_content(r.parse_str());
        case '[': {
            r.enter();
            r.eat();
            out.kind = Content::Kind::Seq;
            JsonReader::Seq seq(r);
            while (seq.next()) out.items.push_back(read_content(r));
            r.leave();
            r.end_seq();
            return out;
        }
        case '{': {
            r.enter();
            r.eat();
            out.kind = Content::Kind::Map;
            JsonReader::Map map(r);
            std::string_view key;
            while (map.next_key(key)) {
                // The key is copied before colon() and the value are read, because reading the
                // value may overwrite the scratch storage behind the key's view.
                out.items.push_back(string_content(key));
                map.colon();
                out.items.push_back(read_content(r));
            }
            r.leave();
            r.end_map();
            return out;
        }
        default:
            // A digit starts a non-negative number. Any other byte fails via fail_peek, one byte
            // further on.
            if (c >= '0' && c <= '9') return number_content(r.parse_number(true));
            r.fail_peek("expected value");
    }
}

/// Reads a variant name (a JSON string) and answers its index among `names`.
std::size_t read_variant(JsonReader& r, const std::vector<std::string_view>& names) {
    // Passes "variant identifier" as the expected text, so a non-string tag is reported as the
    // wrong type for that.
    std::string_view name = r.read_str("variant identifier");
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return i;
    // An unknown name fails at once, positioned just after its closing quote.
    r.fail(unknown_variant(name, names));
}

struct Tagged {
    std::size_t variant = 0;
    Content rest;  // Map of the other entries, or Seq of the elements after the tag
};

/// Reads an internally tagged value whose tag key may stand anywhere among its keys (or first in
/// the array form).
Tagged read_tagged(JsonReader& r, std::string_view tag, std::string_view expected,
                   const std::vector<std::string_view>& variants) {
    // Object form: the tag is taken wherever it stands and every other entry is kept. Array form:
    // the first element must be the tag. Both forms pass through read_record, so errors raised
    // inside are positioned after the closing bracket.
    Tagged t;
    int c = r.skip_ws();
    if (c == JsonReader::kEof) r.fail_peek("EOF while parsing a value");
    if (c == '{') {
        t.rest.kind = Content::Kind::Map;
        r.read_record(
            expected,
            [&](JsonReader::Map& map) {
                bool have_tag = false;
                std::string_view key;
                while (map.next_key(key)) {
                    if (key == tag) {
                        // A second tag key is a duplicate, even when both name the same variant.
                        if (have_tag) fail_unpositioned(duplicate_field(tag));
                        map.colon();
                        t.variant = read_variant(r, variants);
                        have_tag = true;
                    } else {
                        t.rest.items.push_back(string_content(key));
                        map.colon();
                        // Non-tag entries are kept in text order as key, value pairs for
                        // visit_variant. Their types are not checked until then.
                        t.rest.items.push_back(read_content(r));
                    }
                }
                // Raised only after every entry has been read, so the tag may legally come last.
                if (!have_tag) fail_unpositioned(missing_field(tag));
            },
            [](JsonReader::Seq&) {});
    } else if (c == '[') {
        t.rest.kind = Content::Kind::Seq;
        r.read_record(
            expected, [](JsonReader::Map&) {},
            [&](JsonReader::Seq& seq) {
                // An empty array such as [] has no tag, which is reported as the tag field
                // missing.
                if (!seq.next()) fail_unpositioned(missing_field(tag));
                t.variant = read_variant(r, variants);
                while (seq.next()) t.rest.items.push_back(read_content(r));
            });
    } else {
        // Neither bracket: the scalar ahead is read only so it can be reported as the wrong type.
        r.fail_invalid_type(expected);
    }
    return t;
}

// Values taken from the tree. Failures here have no position of their own yet.

std::string content_string(const Content& c) {
    if (c.kind != Content::Kind::String) fail_unpositioned(invalid_type(describe(c), "a string"));
    return c.s;
}

double content_f64(const Content& c) {
    switch (c.kind) {
        case Content::Kind::U64:
            // Integers are accepted as reals. Magnitudes above 2^53 round to the nearest double.
            return static_cast<double>(c.number.u);
        case Content::Kind::I64:
            return static_cast<double>(c.number.i);
        case Content::Kind::F64:
            return c.number.f;
        default:
            fail_unpositioned(invalid_type(describe(c), "f64"));
    }
}

std::uint32_t content_u32(const Content& c) {
    // A non-negative integer up to 4294967295 is accepted. A larger or a negative integer is the
    // right type but the wrong value, so -3 fails as an invalid value. A real such as 2.0, a
    // string or null fails as an invalid type.
    if (c.kind == Content::Kind::U64 && c.number.u <= UINT32_MAX)
        return static_cast<std::uint32_t>(c.number.u);
    if (c.kind == Content::Kind::U64 || c.kind == Content::Kind::I64)
        fail_unpositioned(invalid_value(describe(c), "u32"));
    fail_unpositioned(invalid_type(describe(c), "u32"));
}

std::vector<double> content_f64_list(const Content& c) {
    if (c.kind != Content::Kind::Seq) fail_unpositioned(invalid_type(describe(c), "a sequence"));
    std::vector<double> out;
    out.reserve(c.items.size());
    for (const Content& item : c.items) out.push_back(content_f64(item));
    return out;
}

/// A name-only enumeration: a string, or an object with that name as its single key and null.
std::size_t content_unit_enum(const Content& c, const std::vector<std::string_view>& names) {
    // Accepts "name" or {"name": null}. The object form must hold exactly one entry, which is two
    // items, and its value may be null or an empty map.
    const Content* name = &c;
    const Content* value = nullptr;
    if (c.kind == Content::Kind::Map) {
        if (c.items.size() != 2) fail_unpositioned(invalid_value("map", "map with a single key"));
        name = &c.items[0];
        value = &c.items[1];
    } else if (c.kind != Content::Kind::String) {
        fail_unpositioned(invalid_type(describe(c), "string or map"));
    }
    std::size_t index = names.size();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name->s) index = i;
    // The name is looked up before the value is checked, so {"bogus": 5} reports an unknown
    // variant rather than a bad unit.
    if (index == names.size()) fail_unpositioned(unknown_variant(name->s, names));
    if (value && value->kind != Content::Kind::Unit &&
        !(value->kind == Content::Kind::Map && value->items.empty()))
        fail_unpositioned(invalid_type(describe(*value), "unit"));
    return index;
}

/// Visits the fields of a variant held in the tree: `field(index, value)` for each known key of a
/// map (duplicates refused), or for each element of a sequence in order. Answers which were seen.
template <std::size_t N, typename Visit>
FieldSet<N> visit_variant(const Content& rest, const std::string_view (&names)[N], std::size_t required,
                          std::string_view desc, Visit&& field) {
    // Map form: keys of no field are skipped, duplicates fail, and then the first `required` names
    // must all have been seen. Sequence form: elements are taken in field order, too few fail when
    // fewer than `required` remain, and too many fail after every field is read.
    FieldSet<N> seen(names);
    if (rest.kind == Content::Kind::Map) {
        // Items alternate key and value, so k steps by two and `k + 1 < size` never pairs a key
        // with nothing.
        for (std::size_t k = 0; k + 1 < rest.items.size(); k += 2) {
            int i = seen.find(rest.items[k].s);
            if (i < 0) continue;
            seen.mark(i);
            field(i, rest.items[k + 1]);
        }
        for (std::size_t i = 0; i < required; ++i) seen.require(static_cast<int>(i));
        return seen;
    }
    std::size_t count = 0;
    for (std::size_t i = 0; i < N; ++i) {
        if (i >= rest.items.size()) {
            // For example, the Continuous array ["continuous", 1.0] leaves one item, and i = 1 is
            // below the two required, so it fails with invalid_length(1, desc).
            if (i < required) fail_unpositioned(invalid_length(i, desc));
            break;
        }
        seen.mark(static_cast<int>(i));
        field(static_cast<int>(i), rest.items[i]);
        ++count;
    }
    // For example, ["price", "close", 7] leaves two items for a one-field variant. It fails as
    // invalid_length(2, "1 element in sequence").
    if (rest.items.size() > count) {
        std::string expected =
            std::to_string(count) + (count == 1 ? " element in sequence" : " elements in sequence");
        fail_unpositioned(invalid_length(rest.items.size(), expected));
    }
    return seen;
}

// read_feature and read_action_space switch on these positions, and indexes into the reward names
// are cast straight to Reward. The order of each list must therefore match its enumeration.
const std::vector<std::string_view> kFeatureKinds = {"indicator", "price", "microstructure"};
const std::vector<std::string_view> kActionTypes = {"discrete", "continuous"};
const std::vector<std::string_view> kRewardNames = {"pnl", "sharpe", "log_return"};
const std::vector<std::string_view> kPriceNames(std::begin(kPriceFieldNames), std::end(kPriceFieldNames));
const std::vector<std::string_view> kMicroNames(std::begin(kMicroFieldNames), std::end(kMicroFieldNames));

Feature read_feature(JsonReader& r) {
    Tagged t = read_tagged(r, "kind", "internally tagged enum Feature", kFeatureKinds);
    Feature f;
    switch (t.variant) {
        case 0: {
            // Only the name is required. Params default to empty, and a null field is treated like
            // an absent one.
            static const std::string_view names[] = {"name", "params", "field"};
            f.kind = Feature::Kind::Indicator;
            visit_variant(t.rest, names, 1, "struct variant Feature::Indicator with 3 elements",
                          [&](int i, const Content& v) {
                              if (i == 0) f.name = content_string(v);
                              if (i == 1) f.params = content_f64_list(v);
                              if (i == 2 && v.kind != Content::Kind::Unit) f.field = content_string(v);
                          });
            break;
        }
        case 1: {
            static const std::string_view names[] = {"field"};
            f.kind = Feature::Kind::Price;
            visit_variant(t.rest, names, 1, "struct variant Feature::Price with 1 element",
                          [&](int, const Content& v) {
                              // The index is cast straight to PriceField, so the price-name table
                              // must follow the enumerator order.
                              f.price_field = static_cast<PriceField>(content_unit_enum(v, kPriceNames));
                          });
            break;
        }
        default: {
            static const std::string_view names[] = {"field", "level"};
            f.kind = Feature::Kind::Microstructure;
            visit_variant(t.rest, names, 1, "struct variant Feature::Microstructure with 2 elements",
                          [&](int i, const Content& v) {
                              if (i == 0)
                                  f.micro_field = static_cast<MicroField>(content_unit_enum(v, kMicroNames));
                              // A null level leaves it unset, and key and value code then read it
                              // as level 0.
                              if (i == 1 && v.kind != Content::Kind::Unit) f.level = content_u32(v);
                          });
            break;
        }
    }
    return f;
}

ActionSpace read_action_space(JsonReader& r) {
    Tagged t = read_tagged(r, "type", "internally tagged enum ActionSpace", kActionTypes);
    ActionSpace a;
    // Variant 0 needs n. Variant 1 needs both bounds, and their order is checked later by
    // check_spec, not here.
    if (t.variant == 0) {
        static const std::string_view names[] = {"n"};
        a.kind = ActionSpace::Kind::Discrete;
        visit_variant(t.rest, names, 1, "struct variant ActionSpace::Discrete with 1 element",
                      [&](int, const Content& v) { a.n = content_u32(v); });
    } else {
        static const std::string_view names[] = {"low", "high"};
        a.kind = ActionSpace::Kind::Continuous;
        visit_variant(t.rest, names, 2, "struct variant ActionSpace::Continuous with 2 elements",
                      [&](int i, const Content& v) { (i == 0 ? a.low : a.high) = content_f64(v); });
    }
    return a;
}

/// A name-only enumeration read straight from the text: a string, or {"name": null}.
std::size_t read_unit_enum(JsonReader& r, const std::vector<std::string_view>& names) {
    // The same two forms as content_unit_enum, read without building a tree. A string returns at
    // once. In the object form the single key must be followed by null and then the closing brace.
    int c = r.skip_ws();
    if (c == '"') return read_variant(r, names);
    if (c == JsonReader::kEof) r.fail_peek("EOF while parsing a value");
    if (c != '{') r.fail_peek("expected value");
    r.enter();
    r.eat();
    std::size_t index = read_variant(r, names);
    JsonReader::Map map(r);
    map.colon();
    if (!r.read_null_if_present()) {
        // At the end of the text this reports EOF rather than a wrong type.
        if (r.skip_ws() == JsonReader::kEof) r.fail_peek("EOF while parsing a value");
        r.fail_invalid_type("unit");
    }
    r.leave();
    int d = r.skip_ws();
    if (d == '}') {
        r.eat();
        return index;
    }
    if (d == JsonReader::kEof) r.fail("EOF while parsing an object");
    // A second entry, as in {"pnl": null, "x": 1}, fails here at the comma.
    r.fail("expected value");
}

// --- the spec -------------------------------------------------------------------------------------

ObsSpec read_obs_spec(JsonReader& r) {
    static const std::string_view names[] = {"features", "include_book_levels", "include_funding_oi"};
    constexpr std::string_view desc = "struct ObsSpec with 3 elements";
    ObsSpec o;
    auto read_features = [&] {
        // Each feature is read through read_tagged. A failure inside a feature is therefore
        // positioned after the features array's closing bracket.
        r.read_seq([&](JsonReader::Seq& seq) {
            while (seq.next()) o.features.push_back(read_feature(r));
        });
    };
    r.read_record(
        "struct ObsSpec",
        [&](JsonReader::Map& map) {
            FieldSet seen(names);
            std::string_view key;
            while (map.next_key(key)) {
                int i = seen.find(key);
                if (i < 0) {
                    map.colon();
                    r.skip_value();
                    continue;
                }
                seen.mark(i);
                map.colon();
                if (i == 0) read_features();
                if (i == 1) o.include_book_levels = r.read_u32();
                if (i == 2) o.include_funding_oi = r.read_bool();
            }
            // Only the feature list is required. Book levels default to zero and the funding flag
            // to false.
            seen.require(0);
        },
        [&](JsonReader::Seq& seq) {
            // The first element is required. Each later element is read only if present, and a
            // shorter array keeps the defaults.
            next_field(seq, 0, true, desc);
            read_features();
            if (!next_field(seq, 1, false, desc)) return;
            o.include_book_levels = r.read_u32();
            if (!next_field(seq, 2, false, desc)) return;
            o.include_funding_oi = r.read_bool();
        });
    return o;
}

EpisodeSpec read_episode_spec(JsonReader& r) {
    static const std::string_view names[] = {"max_steps", "warmup"};
    constexpr std::string_view desc = "struct EpisodeSpec with 2 elements";
    EpisodeSpec e;
    r.read_record(
        "struct EpisodeSpec",
        [&](JsonReader::Map& map) {
            FieldSet seen(names);
            std::string_view key;
            while (map.next_key(key)) {
                int i = seen.find(key);
                if (i < 0) {
                    map.colon();
                    r.skip_value();
                    continue;
                }
                seen.mark(i);
                map.colon();
                (i == 0 ? e.max_steps : e.warmup) = r.read_u32();
            }
            seen.require(0);
        },
        [&](JsonReader::Seq& seq) {
            next_field(seq, 0, true, desc);
            e.max_steps = r.read_u32();
            if (!next_field(seq, 1, false, desc)) return;
            e.warmup = r.read_u32();
        });
    return e;
}

std::optional<std::uint64_t> read_optional_u64(JsonReader& r) {
    // read_null_if_present consumes the null, so the integer read is reached only for a non-null
    // value.
    if (r.read_null_if_present()) return std::nullopt;
    return r.read_u64();
}

std::optional<double> read_optional_f64(JsonReader& r) {
    if (r.read_null_if_present()) return std::nullopt;
    return r.read_f64();
}

EnvSpec read_env_spec_value(JsonReader& r) {
    static const std::string_view names[] = {"dataset_ref", "symbol",  "observation", "action_space",
                                             "reward",      "episode", "seed"};
    constexpr std::string_view desc = "struct EnvSpec with 7 elements";
    EnvSpec s;
    // Both forms share one field reader keyed by the index into names, so the object and array
    // forms cannot drift apart.
    auto read_field = [&](int i) {
        switch (i) {
            case 0:
                s.dataset_ref = std::string(r.read_str());
                break;
            case 1:
                s.symbol = std::string(r.read_str());
                break;
            case 2:
                s.observation = read_obs_spec(r);
                break;
            case 3:
                s.action_space = read_action_space(r);
                break;
            case 4:
                s.reward = static_cast<Reward>(read_unit_enum(r, kRewardNames));
                break;
            case 5:
                s.episode = read_episode_spec(r);
                break;
            default:
                s.seed = read_optional_u64(r);
                break;
        }
    };
    r.read_record(
        "struct EnvSpec",
        [&](JsonReader::Map& map) {
            FieldSet seen(names);
            std::string_view key;
            while (map.next_key(key)) {
                int i = seen.find(key);
                if (i < 0) {
                    map.colon();
                    r.skip_value();
                    continue;
                }
                seen.mark(i);
                map.colon();
                read_field(i);
            }
            // The first six fields are required and only the seed may be left out.
            for (int i = 0; i < 6; ++i) seen.require(i);
        },
        [&](JsonReader::Seq& seq) {
            for (int i = 0; i < 7; ++i) {
                // In the array form only a trailing seed may be missing. Shorter arrays fail with
                // their length.
                if (!next_field(seq, static_cast<std::size_t>(i), i < 6, desc)) return;
                read_field(i);
            }
        });
    return s;
}

// --- commands and bars ------------------------------------------------------------------------------

/// Appends a list of reals to the batch's pool.
LevelList read_level_list(JsonReader& r, std::vector<double>& pool) {
    // Every list of a batch lives in one shared pool. A list records where its values start and
    // how many there are. For example, with ten values already pooled, [1, 2, 3] becomes offset 10
    // and count 3.
    LevelList list;
    list.offset = pool.size();
    r.read_seq([&](JsonReader::Seq& seq) {
        while (seq.next()) pool.push_back(r.read_f64());
    });
    list.count = static_cast<std::uint32_t>(pool.size() - list.offset);
    return list;
}

/// Field index of a bar key (length first, then bytes), or -1.
int candle_field(std::string_view k) {
    // Switching on length first leaves at most five comparisons for any key. The answers are
    // indices into kCandleNames and into read_candle_field's cases.
    switch (k.size()) {
        case 2:
            if (k == "ts") return 0;
            if (k == "oi") return 11;
            return -1;
        case 3:
            return k == "low" ? 3 : -1;
        case 4:
            if (k == "open") return 1;
            if (k == "high") return 2;
            return -1;
        case 5:
            return k == "close" ? 4 : -1;
        case 6:
            if (k == "volume") return 5;
            if (k == "bid_px") return 6;
            if (k == "bid_sz") return 7;
            if (k == "ask_px") return 8;
            if (k == "ask_sz") return 9;
            return -1;
        case 7:
            return k == "funding" ? 10 : -1;
        default:
            return -1;
    }
}

void read_candle_field(JsonReader& r, CandleBatch& batch, Candle& c, int i) {
    switch (i) {
        case 0:
            c.ts = r.read_i64();
            break;
        case 1:
            c.open = r.read_f64();
            break;
        case 2:
            c.high = r.read_f64();
            break;
        case 3:
            c.low = r.read_f64();
            break;
        case 4:
            c.close = r.read_f64();
            break;
        case 5:
            c.volume = r.read_f64();
            break;
        case 6:
            c.bid_px = read_level_list(r, batch.levels);
            break;
        case 7:
            c.bid_sz = read_level_list(r, batch.levels);
            break;
        case 8:
            c.ask_px = read_level_list(r, batch.levels);
            break;
        case 9:
            c.ask_sz = read_level_list(r, batch.levels);
            break;
        case 10:
            c.funding = read_optional_f64(r);
            break;
        default:
            // Index 11 is oi. Funding and oi take null as absent, so neither needs a value.
            c.oi = read_optional_f64(r);
            break;
    }
}

// Must stay in the order used by candle_field and read_candle_field, because all three share the
// same indices.
constexpr std::string_view kCandleNames[] = {"ts",     "open",   "high",   "low",    "close",   "volume",
                                             "bid_px", "bid_sz", "ask_px", "ask_sz", "funding", "oi"};

void read_candle(JsonReader& r, CandleBatch& batch) {
    constexpr std::string_view desc = "struct Candle with 12 elements";
    // The candle is appended first and filled in place. Its level lists point into the same
    // batch's pool.
    Candle& c = batch.candles.emplace_back();
    r.read_record(
        "struct Candle",
        [&](JsonReader::Map& map) {
            // A bitmask stands in for FieldSet: bit i marks field i, and twelve fields fit in an
            // unsigned.
            unsigned seen = 0;
            std::string_view key;
            while (map.next_key(key)) {
                int i = candle_field(key);
                if (i < 0) {
                    map.colon();
                    r.skip_value();
                    continue;
                }
                if (seen & (1u << i)) fail_unpositioned(duplicate_field(kCandleNames[i]));
                seen |= 1u << i;
                map.colon();
                read_candle_field(r, batch, c, i);
            }
            // ts, open, high, low and close are required, and the first one missing is the one
            // reported.
            for (int i = 0; i < 5; ++i)
                if (!(seen & (1u << i))) fail_unpositioned(missing_field(kCandleNames[i]));
        },
        [&](JsonReader::Seq& seq) {
            for (int i = 0; i < 12; ++i) {
                // The array form reads fields in the same order, and any field from volume on may
                // be left out.
                if (!next_field(seq, static_cast<std::size_t>(i), i < 5, desc)) return;
                read_candle_field(r, batch, c, i);
            }
        });
}

void read_candles(JsonReader& r, CandleBatch& batch) {
    // Once a sample of bars is read, reserve room for as many bars as the rest of the text holds
    // at the sample's density, so that a load of millions of bars does not regrow and copy the list.
    constexpr std::size_t kSample = 1024;
    r.read_seq([&](JsonReader::Seq& seq) {
        // Index just after the opening bracket, so the sample below measures the bytes of bars
        // only.
        const std::size_t first = r.index();
        while (seq.next()) {
            read_candle(r, batch);
            // True only once, when the 1024th bar has been read.
            if (batch.candles.size() == kSample) {
                // For example, if the first 1024 bars took 122,880 bytes, per_bar is 120. With
                // 12,000,000 bytes left, the reserve is 1024 + 100,000 + 128 = 101,152 bars. The
                // max of 1 keeps the division defined.
                const std::size_t per_bar = std::max<std::size_t>((r.index() - first) / kSample, 1);
                const std::size_t expected = kSample + (r.size() - r.index()) / per_bar + kSample / 8;
                batch.candles.reserve(expected);
                // The pool is scaled by the sample's pooled values per bar. Sampled bars without
                // book lists reserve nothing.
                batch.levels.reserve(batch.levels.size() / kSample * expected);
            }
        }
    });
}

Command read_command_value(JsonReader& r) {
    // Only cmd is required, in either form. candles, seed and action may be left out.
    static const std::string_view names[] = {"cmd", "candles", "seed", "action"};
    constexpr std::string_view desc = "struct Command with 4 elements";
    Command cmd;
    auto read_field = [&](int i) {
        switch (i) {
            case 0:
                cmd.cmd = std::string(r.read_str());
                break;
            case 1:
                read_candles(r, cmd.candles);
                break;
            case 2:
                cmd.seed = read_optional_u64(r);
                break;
            default:
                cmd.action = read_optional_f64(r);
                break;
        }
    };
    r.read_record(
        "struct Command",
        [&](JsonReader::Map& map) {
            FieldSet seen(names);
            std::string_view key;
            while (map.next_key(key)) {
                int i = seen.find(key);
                if (i < 0) {
                    map.colon();
                    r.skip_value();
                    continue;
                }
                seen.mark(i);
                map.colon();
                read_field(i);
            }
            seen.require(0);
        },
        [&](JsonReader::Seq& seq) {
            for (int i = 0; i < 4; ++i) {
                if (!next_field(seq, static_cast<std::size_t>(i), i == 0, desc)) return;
                read_field(i);
            }
        });
    return cmd;
}

template <typename Read>
auto read_whole(std::string_view text, Read&& read) -> Expected<decltype(read(std::declval<JsonReader&>()))> {
    JsonReader r(text);
    try {
        auto value = read(r);
        // Inside the try, so trailing characters are reported in the same way as other failures.
        r.end();
        return value;
    } catch (JsonError& e) {
        // Any error still without a position takes the reader's current index.
        r.fix_position(e);
        return EnvError::parse(r.format(e));
    }
}

}  // namespace

Expected<Command> read_command(std::string_view text) {
    return read_whole(text, read_command_value);
}

Expected<EnvSpec> read_env_spec(std::string_view text) {
    return read_whole(text, read_env_spec_value);
}

// --- keys -----------------------------------------------------------------------------------------

void append_param(std::string& out, double v) {
    // Integral values are written without a fraction, so 14.0 gives "14" and -2.0 gives "-2". The
    // 1e15 bound keeps the cast within long long. Everything else goes through append_plain.
    if (std::isfinite(v) && std::fabs(v) < 1e15 && v == std::trunc(v)) {
        out += std::to_string(static_cast<long long>(v));
        return;
    }
    append_plain(out, v);
}

// Builds the column key of one feature. Price keys are "price." plus the field's name.
// Microstructure keys for fields up to AskSz in the enumeration add the level. An indicator named
// "rsi" with params {14} gives "rsi(14)", and an output field adds "." and its name.
std::string feature_key(const Feature& f) {
    std::string key;
    switch (f.kind) {
        case Feature::Kind::Price:
            key = "price.";
            key += kPriceFieldNames[static_cast<int>(f.price_field)];
            break;
        case Feature::Kind::Microstructure:
            key = "micro.";
            key += kMicroFieldNames[static_cast<int>(f.micro_field)];
            if (f.micro_field <= MicroField::AskSz) {
                key += '.';
                key += std::to_string(f.level.value_or(0));
            }
            break;
        case Feature::Kind::Indicator:
            key = f.name;
            key += '(';
            for (std::size_t i = 0; i < f.params.size(); ++i) {
                if (i) key += ',';
                append_param(key, f.params[i]);
            }
            key += ')';
            if (f.field) {
                key += '.';
                key += *f.field;
            }
            break;
    }
    return key;
}

}  // namespace tolvane::gym
