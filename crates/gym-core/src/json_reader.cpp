/*
 * Reads JSON text by pull: callers ask for the value they expect next (a number of a given type, a
 * string, a boolean, an optional null), and the reader advances its cursor p_ through the text,
 * throwing a JsonError at the first mismatch. Lists and objects are walked with Seq::next,
 * Map::next_key and Map::colon and closed with end_seq or end_map, while skip_value passes over
 * unwanted values, checking only their form. Strings without escapes come back as views into the
 * input; escaped ones are built in the shared scratch_ buffer, so such a view lasts only until the
 * next escaped string is decoded. Errors carry a byte position that format turns into a line and
 * column, and their wording is assembled by the describe_ and invalid_ helpers, such as "invalid
 * type: string \"x\", expected u64".
 */
#include "json_reader.hpp"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "number_text.hpp"

namespace tolvane::gym {

// --- messages -----------------------------------------------------------------------------------

std::string describe_real(double v) {
    // Shortest round-trip digits; positional between 1e-5 and 1e16, otherwise with an exponent
    // written without a plus sign (1e30, 1.8446744073709552e19).
    std::string json;
    append_json_real(json, v);
    // find locates the exponent's "e+" and erase removes the one '+' after the 'e'; text with a
    // negative exponent or none has no "e+" and passes unchanged.
    auto plus = json.find("e+");
    if (plus != std::string::npos) json.erase(plus + 1, 1);
    return "floating point `" + json + "`";
}

// Integers print exactly as parsed, signed or unsigned; F64 values, which include -0 and integers
// too large for 64 bits, fall through to describe_real.
std::string describe_number(const JsonNumber& n) {
    switch (n.kind) {
        case JsonNumber::Kind::U64:
            return "integer `" + std::to_string(n.u) + "`";
        case JsonNumber::Kind::I64:
            return "integer `" + std::to_string(n.i) + "`";
        case JsonNumber::Kind::F64:
            break;
    }
    return describe_real(n.f);
}

std::string describe_string(std::string_view s) {
    // The string in double quotes with quote, backslash and control characters escaped.
    std::string out = "string \"";
    for (char ch : s) {
        auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\0':
                out += "\\0";
                break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    static const char* hex = "0123456789abcdef";
                    out += "\\u{";
                    if (c >= 0x10) out += hex[c >> 4];
                    out += hex[c & 15];
                    out += '}';
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
    return out;
}

std::string invalid_type(std::string_view found, std::string_view expected) {
    std::string m = "invalid type: ";
    m += found;
    m += ", expected ";
    m += expected;
    return m;
}

std::string invalid_value(std::string_view found, std::string_view expected) {
    std::string m = "invalid value: ";
    m += found;
    m += ", expected ";
    m += expected;
    return m;
}

std::string invalid_length(std::size_t n, std::string_view expected) {
    std::string m = "invalid length " + std::to_string(n) + ", expected ";
    m += expected;
    return m;
}

std::string missing_field(std::string_view field) {
    std::string m = "missing field `";
    m += field;
    m += '`';
    return m;
}

std::string duplicate_field(std::string_view field) {
    std::string m = "duplicate field `";
    m += field;
    m += '`';
    return m;
}

std::string unknown_variant(std::string_view name, const std::vector<std::string_view>& names) {
    std::string m = "unknown variant `";
    m += name;
    m += "`, expected ";
    auto quoted = [](std::string_view n) {
        std::string q = "`";
        q += n;
        q += '`';
        return q;
    };
    // The wording depends on how many names there are: none, one, "`a` or `b`", or "one of `a`,
    // `b`, `c`" for three and more.
    if (names.empty()) {
        m += "there are no variants";
    } else if (names.size() == 1) {
        m += quoted(names[0]);
    } else if (names.size() == 2) {
        m += quoted(names[0]) + " or " + quoted(names[1]);
    } else {
        m += "one of ";
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (i) m += ", ";
            m += quoted(names[i]);
        }
    }
    return m;
}

void fail_unpositioned(std::string message) {
    // The error is flagged as having no position, with at set to 0, for failures that belong to no
    // single place in the text.
    throw JsonError{std::move(message), false, 0};
}

// --- positions ----------------------------------------------------------------------------------

void JsonReader::fail_at(std::size_t at, std::string message) const {
    // Every fail variant ends here and throws, so code after any fail call is never reached;
    // read_integer and the typed readers rely on this to need no return after their last failure.
    throw JsonError{std::move(message), true, at};
}

void JsonReader::fail(std::string message) const {
    // The position is the cursor, just after whatever was consumed last.
    fail_at(index(), std::move(message));
}

void JsonReader::fail_peek(std::string message) const {
    // One past the current character, clamped to the text size, so the column reported by format
    // names the peeked character itself.
    fail_at(std::min(size(), index() + 1), std::move(message));
}

std::string JsonReader::format(const JsonError& e) const {
    std::size_t at = std::min(e.at, size());
    std::size_t line = 1;
    std::size_t line_start = 0;
    for (std::size_t i = 0; i < at; ++i) {
        if (begin_[i] == '\n') {
            ++line;
            line_start = i + 1;
        }
    }
    return e.message + " at line " + std::to_string(line) + " column " + std::to_string(at - line_start);
}

void JsonReader::fail_invalid_type(std::string_view expected) {
    // The unexpected scalar is read in full to name it, so the error position falls after it, and
    // a malformed literal, number or string fails with its own message first; containers are only
    // named, not consumed.
    std::string found;
    switch (peek()) {
        case 'n':
            eat();
            parse_ident("ull");
            found = "null";
            break;
        case 't':
            eat();
            parse_ident("rue");
            found = "boolean `true`";
            break;
        case 'f':
            eat();
            parse_ident("alse");
            found = "boolean `false`";
            break;
        case '-':
            eat();
            found = describe_number(parse_number(false));
            break;
        case '0':
        case '1':
        case '2':
        case '3':
        case '4':
        case '5':
        case '6':
        case '7':
        case '8':
        case '9':
            found = describe_number(parse_number(true));
            break;
        case '"':
            eat();
            found = describe_string(parse_str());
            break;
        case '[':
            found = "sequence";
            break;
        case '{':
            found = "map";
            break;
        default:
            fail_peek("expected value");
    }
    fail(invalid_type(found, expected));
}

// --- strings ------------------------------------------------------------------------------------

namespace {

// Returns -1 for anything that is not a hex digit; callers test the sign.
int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Encodes a code point in 1 to 4 UTF-8 bytes chosen by its range; e.g. 0xE9 is below 0x800 and
// becomes 0xC3 0xA9. Surrogate pairs combine to at most 0x10FFFF, so four bytes always suffice.
void push_utf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

inline bool is_plain_string_byte(unsigned char c) {
    // DEL and bytes of 0x80 and above count as plain, so multibyte UTF-8 passes through without
    // being validated.
    return c != '"' && c != '\\' && c >= 0x20;
}

}  // namespace

std::uint16_t JsonReader::decode_hex_escape() {
    // Fewer than four characters left moves the cursor to the end so the EOF error points there;
    // all four are consumed before a bad digit is reported, so that error points after the escape.
    // Example: "00e9" yields 0xE9.
    if (end_ - p_ < 4) {
        p_ = end_;
        fail("EOF while parsing a string");
    }
    int v = 0;
    bool ok = true;
    for (int k = 0; k < 4; ++k) {
        int h = hex_value(p_[k]);
        if (h < 0) ok = false;
        v = (v << 4) | (h & 15);
    }
    p_ += 4;
    if (!ok) fail("invalid escape");
    return static_cast<std::uint16_t>(v);
}

void JsonReader::parse_unicode_escape(std::string& out) {
    std::uint32_t n = decode_hex_escape();
    // A trailing surrogate (DC00 to DFFF) may not come first; values outside D800 to DFFF are
    // ordinary characters and are written at once.
    if (n >= 0xDC00 && n <= 0xDFFF) fail("lone leading surrogate in hex escape");
    if (n < 0xD800 || n > 0xDBFF) {
        push_utf8(out, n);
        return;
    }
    // A leading surrogate must be followed by an escaped trailing one.
    if (p_ == end_) fail("EOF while parsing a string");
    if (*p_ != '\\') {
        ++p_;
        fail("unexpected end of hex escape");
    }
    ++p_;
    if (p_ == end_) fail("EOF while parsing a string");
    if (*p_ != 'u') {
        ++p_;
        fail("unexpected end of hex escape");
    }
    ++p_;
    std::uint32_t n2 = decode_hex_escape();
    if (n2 < 0xDC00 || n2 > 0xDFFF) fail("lone leading surrogate in hex escape");
    push_utf8(out, (((n - 0xD800) << 10) | (n2 - 0xDC00)) + 0x10000);
}

void JsonReader::parse_escape(std::string& out) {
    // Expects the backslash already consumed and appends the decoded character to out.
    if (p_ == end_) fail("EOF while parsing a string");
    char c = *p_++;
    switch (c) {
        case '"':
            out += '"';
            break;
        case '\\':
            out += '\\';
            break;
        case '/':
            out += '/';
            break;
        case 'b':
            out += '\b';
            break;
        case 'f':
            out += '\f';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 't':
            out += '\t';
            break;
        case 'u':
            parse_unicode_escape(out);
            break;
        default:
            fail("invalid escape");
    }
}

std::string_view JsonReader::parse_str() {
    // Expects the opening quote already consumed and leaves the cursor after the closing one.
    // Without escapes the result views the input itself; otherwise it views scratch_, which the
    // next escaped string or key overwrites, so a caller must copy it before reading another
    // string.
    const char* start = p_;
    while (p_ < end_ && is_plain_string_byte(static_cast<unsigned char>(*p_))) ++p_;
    if (p_ < end_ && *p_ == '"') {
        std::string_view s(start, static_cast<std::size_t>(p_ - start));
        ++p_;
        return s;
    }
    // Escapes (or a failure): assemble the content in the scratch buffer.
    scratch_.assign(start, p_);
    for (;;) {
        while (p_ < end_ && is_plain_string_byte(static_cast<unsigned char>(*p_))) scratch_ += *p_++;
        if (p_ == end_) fail("EOF while parsing a string");
        char c = *p_;
        if (c == '"') {
            ++p_;
            return scratch_;
        }
        if (c == '\\') {
            ++p_;
            parse_escape(scratch_);
        } else {
            // The cursor steps past the control byte before failing, so here the error points
            // after it, unlike ignore_str.
            ++p_;
            fail("control character (\\u0000-\\u001F) found while parsing a string");
        }
    }
}

void JsonReader::ignore_escape() {
    if (p_ == end_) fail("EOF while parsing a string");
    char c = *p_++;
    switch (c) {
        case '"':
        case '\\':
        case '/':
        case 'b':
        case 'f':
        case 'n':
        case 'r':
        case 't':
            break;
        case 'u':
            decode_hex_escape();
            break;
        default:
            fail("invalid escape");
    }
}

void JsonReader::ignore_str() {
    for (;;) {
        while (p_ < end_ && is_plain_string_byte(static_cast<unsigned char>(*p_))) ++p_;
        // Used where the content is not wanted, such as keys and strings inside skip_value.
        if (p_ == end_) fail("EOF while parsing a string");
        char c = *p_;
        if (c == '"') {
            ++p_;
            return;
        }
        if (c == '\\') {
            ++p_;
            ignore_escape();
        } else {
            // A skipped string reports a control character at the character itself.
            fail("control character (\\u0000-\\u001F) found while parsing a string");
        }
    }
}

// --- numbers ------------------------------------------------------------------------------------

JsonNumber JsonReader::parse_number(bool positive) {
    // The result is an unsigned integer for positive text, a signed one for negative text, or a
    // real when the number has a fraction or exponent or overflows 64 bits.
    const char* start = positive ? p_ : p_ - 1;  // include the '-' already consumed
    if (p_ == end_) fail("EOF while parsing a value");
    char c = *p_++;
    std::uint64_t significand = 0;
    if (c == '0') {
        // A leading zero may not be followed by another digit: "01" fails pointing at the '1'.
        if (p_ < end_ && *p_ >= '0' && *p_ <= '9') fail_peek("invalid number");
    } else if (c >= '1' && c <= '9') {
        significand = static_cast<std::uint64_t>(c - '0');
        // Up to 19 digits always fit in 64 bits; only longer integers need the overflow check.
        const char* fits = end_ - p_ > 18 ? p_ + 18 : end_;
        while (p_ < fits && *p_ >= '0' && *p_ <= '9')
            significand = significand * 10 + static_cast<std::uint64_t>(*p_++ - '0');
        while (p_ < end_ && *p_ >= '0' && *p_ <= '9') {
            auto digit = static_cast<std::uint64_t>(*p_ - '0');
            // Checked before multiplying: when the next digit would pass 2^64 − 1 the number
            // becomes a real read from the text, e.g. 18446744073709551616 (2^64) gives about
            // 1.8446744073709552e19. With exact false the digits gathered so far are not needed.
            if (significand > (UINT64_MAX - digit) / 10) return parse_float_tail(start, positive, false, 0);
            significand = significand * 10 + digit;
            ++p_;
        }
    } else {
        fail("invalid number");
    }
    // A fraction or exponent makes the number a real; the integer digits read so far seed its fast
    // path.
    if (p_ < end_ && (*p_ == '.' || *p_ == 'e' || *p_ == 'E'))
        return parse_float_tail(start, positive, true, significand);
    JsonNumber n{};
    if (positive) {
        n.kind = JsonNumber::Kind::U64;
        n.u = significand;
    } else if (significand == 0 || significand > (std::uint64_t{1} << 63)) {
        // -0 and integers below the signed range are reals.
        n.kind = JsonNumber::Kind::F64;
        n.f = -static_cast<double>(significand);
    } else {
        n.kind = JsonNumber::Kind::I64;
        // Magnitudes up to 2^63 fit: 0 − significand wraps in unsigned arithmetic, so
        // -9223372036854775808 becomes INT64_MIN.
        n.i = static_cast<std::int64_t>(0 - significand);
    }
    return n;
}

namespace {

// Powers of ten that doubles hold exactly.
constexpr double kExactPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                  1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

}  // namespace

JsonNumber JsonReader::parse_float_tail(const char* start, bool positive, bool exact, std::uint64_t digits) {
    // The rest of the integer digits, an optional fraction and an optional exponent. While the
    // digits fit in 53 bits and the decimal exponent stays within the exactly held powers of ten,
    // the value is one correctly rounded multiplication or division of two exact doubles (the
    // classic fast path); anything else goes to the general correctly rounded conversion.
    constexpr std::uint64_t kExactLimit = std::uint64_t{1} << 53;
    while (p_ < end_ && *p_ >= '0' && *p_ <= '9') ++p_;  // only after an overflow of the integer part
    // scale is the decimal exponent applied to digits: each kept fraction digit lowers it by one,
    // and the written exponent adds to it.
    long scale = 0;
    if (p_ < end_ && *p_ == '.') {
        ++p_;
        const char* first = p_;
        while (p_ < end_ && *p_ >= '0' && *p_ <= '9') {
            // Fraction digits are kept only while digits is below 2^53; later ones clear exact,
            // and the general conversion then rereads the whole text from start, so digits and
            // scale only choose the path.
            if (digits < kExactLimit) {
                digits = digits * 10 + static_cast<std::uint64_t>(*p_ - '0');
                --scale;
            } else {
                exact = false;
            }
            ++p_;
        }
        // A dot needs at least one digit after it, so "1." and "1.e5" fail.
        if (p_ == first) fail_peek(p_ == end_ ? "EOF while parsing a value" : "invalid number");
    }
    if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
        ++p_;
        bool negative_exp = false;
        if (p_ < end_ && (*p_ == '+' || *p_ == '-')) negative_exp = *p_++ == '-';
        if (p_ == end_) fail("EOF while parsing a value");
        char c = *p_++;
        if (c < '0' || c > '9') fail("invalid number");
        long e = c - '0';
        while (p_ < end_ && *p_ >= '0' && *p_ <= '9') {
            // Exponent digits beyond this size stop accumulating so e cannot overflow; such
            // exponents already lie far outside the fast-path range.
            if (e < 100000) e = e * 10 + (*p_ - '0');
            ++p_;
        }
        scale += negative_exp ? -e : e;
    }
    double v = 0.0;
    // The bound on digits is needed because the last kept fraction digit can lift it up to ten
    // times past 2^53. Example: "1.25" gives digits 125 and scale −2, so 125 / 100; "5e-3" gives 5
    // / 1000.
    if (exact && digits <= kExactLimit && scale >= -22 && scale <= 22) {
        v = static_cast<double>(digits);
        v = scale < 0 ? v / kExactPow10[-scale] : v * kExactPow10[scale];
        if (!positive) v = -v;
    } else {
        auto res = std::from_chars(start, p_, v);
        if (res.ec == std::errc::result_out_of_range || res.ptr != p_) {
            // Out of range either way: overflow is an error, underflow reads as a signed zero.
            std::string copy(start, p_);
            // std::from_chars leaves v unmodified when the result is out of range, so std::strtod
            // recomputes it from a null-terminated copy; errno is cleared first since strtod
            // reports range errors through it.
            errno = 0;
            v = std::strtod(copy.c_str(), nullptr);
        }
        // Only overflow is rejected, e.g. "1e400"; the fast path cannot produce an infinity.
        if (std::isinf(v)) fail("number out of range");
    }
    JsonNumber n{};
    n.kind = JsonNumber::Kind::F64;
    n.f = v;
    return n;
}

void JsonReader::ignore_number() {
    // Skipped numbers are checked for their form only, not for their range.
    if (p_ == end_) fail("invalid number");
    char c = *p_;
    if (c == '0') {
        ++p_;
        if (p_ < end_ && *p_ >= '0' && *p_ <= '9') fail_peek("invalid number");
    } else if (c >= '1' && c <= '9') {
        ++p_;
        while (p_ < end_ && *p_ >= '0' && *p_ <= '9') ++p_;
    } else {
        // The offending character is stepped over so the error points after it.
        ++p_;
        fail("invalid number");
    }
    if (p_ < end_ && *p_ == '.') {
        ++p_;
        const char* digits = p_;
        while (p_ < end_ && *p_ >= '0' && *p_ <= '9') ++p_;
        if (p_ == digits) fail_peek("invalid number");
    }
    if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
        ++p_;
        if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
        // An exponent needs a digit after its optional sign: "1e" and "1e+x" fail.
        if (p_ == end_ || *p_ < '0' || *p_ > '9') {
            if (p_ < end_) ++p_;
            fail("invalid number");
        }
        while (p_ < end_ && *p_ >= '0' && *p_ <= '9') ++p_;
    }
}

void JsonReader::parse_ident(const char* rest) {
    // Matches the rest of a literal after its first letter was consumed, e.g. "ull" after 'n'. A
    // mismatching character is consumed before failing, and nothing checks what follows, so
    // "nullx" leaves 'x' for the caller.
    for (const char* e = rest; *e; ++e) {
        if (p_ == end_) fail("EOF while parsing a value");
        if (*p_++ != *e) fail("expected ident");
    }
}

// --- typed scalars ------------------------------------------------------------------------------

namespace {

bool is_digit(char c) {
    // Subtracting '0' and reading the result as unsigned char maps characters below '0' to large
    // values, so one comparison covers both ends: '/' gives 255, '9' gives 9.
    return static_cast<unsigned char>(c - '0') < 10;
}

}  // namespace

double JsonReader::read_f64() {
    int c = skip_ws();
    // Bars are mostly plain decimals such as 101.2965: at most 15 digits, a fraction and no
    // exponent. Their value is the digits as an exact integer divided by an exact power of ten, one
    // correctly rounded operation. Anything else (integers, exponents, long or malformed numbers)
    // takes the general path from the same position.
    {
        // Scans a local copy of the cursor; p_ moves only when this path takes the number, so the
        // general path starts from the same place.
        const char* p = p_;
        const bool negative = p < end_ && *p == '-';
        if (negative) ++p;
        const char* first = p;
        std::uint64_t digits = 0;
        while (p < end_ && is_digit(*p)) digits = digits * 10 + static_cast<std::uint64_t>(*p++ - '0');
        const auto whole = p - first;
        // Only a single "0" or a whole part without a leading zero qualifies, so "00.5" and ".5"
        // go to the general path and fail there.
        if (whole > 0 && (whole == 1 || *first != '0') && p < end_ && *p == '.') {
            const char* fraction = ++p;
            while (p < end_ && is_digit(*p)) digits = digits * 10 + static_cast<std::uint64_t>(*p++ - '0');
            const auto decimals = p - fraction;
            // At most 15 digits stay below 10^15 < 2^53 and leave at most 14 decimals, so both
            // operands are exact: "101.2965" is 1012965 / 1e4, and "-0.0" yields -0.0. A following
            // e or E starts an exponent, which this path does not handle.
            if (decimals > 0 && whole + decimals <= 15 && (p == end_ || (*p != 'e' && *p != 'E'))) {
                p_ = p;
                const double v = static_cast<double>(digits) / kExactPow10[decimals];
                return negative ? -v : v;
            }
        }
    }
    JsonNumber n;
    // Integers read here convert to double, rounding when they exceed 2^53.
    if (c == '-') {
        eat();
        n = parse_number(false);
    } else if (c >= '0' && c <= '9') {
        n = parse_number(true);
    } else {
        // A missing value reports EOF; anything else is named by fail_invalid_type, e.g. "invalid
        // type: string \"x\", expected f64".
        if (c == kEof) fail_peek("EOF while parsing a value");
        fail_invalid_type("f64");
    }
    switch (n.kind) {
        case JsonNumber::Kind::U64:
            return static_cast<double>(n.u);
        case JsonNumber::Kind::I64:
            return static_cast<double>(n.i);
        case JsonNumber::Kind::F64:
            break;
    }
    return n.f;
}

namespace {
JsonNumber read_integer(JsonReader& r, std::string_view expected) {
    // Parses any number and leaves the kind and range checks to the callers; it returns only with
    // a number since every failing branch throws.
    int c = r.skip_ws();
    if (c == '-') {
        r.eat();
        return r.parse_number(false);
    }
    if (c >= '0' && c <= '9') return r.parse_number(true);
    if (c == JsonReader::kEof) r.fail_peek("EOF while parsing a value");
    r.fail_invalid_type(expected);
}
}  // namespace

std::uint64_t JsonReader::read_u64() {
    JsonNumber n = read_integer(*this, "u64");
    if (n.kind == JsonNumber::Kind::U64) return n.u;
    // Negative integers are invalid values and reals invalid types; "-0" parses as a real, so it
    // fails as a type error.
    if (n.kind == JsonNumber::Kind::I64) fail(invalid_value(describe_number(n), "u64"));
    fail(invalid_type(describe_number(n), "u64"));
}

std::uint32_t JsonReader::read_u32() {
    JsonNumber n = read_integer(*this, "u32");
    // Only integers from 0 to 4294967295 pass; larger or negative integers are invalid values,
    // reals invalid types.
    if (n.kind == JsonNumber::Kind::U64 && n.u <= UINT32_MAX) return static_cast<std::uint32_t>(n.u);
    if (n.kind == JsonNumber::Kind::F64) fail(invalid_type(describe_number(n), "u32"));
    fail(invalid_value(describe_number(n), "u32"));
}

std::int64_t JsonReader::read_i64() {
    JsonNumber n = read_integer(*this, "i64");
    // Unsigned integers pass up to INT64_MAX; 9223372036854775808 is an invalid value.
    if (n.kind == JsonNumber::Kind::I64) return n.i;
    if (n.kind == JsonNumber::Kind::U64 && n.u <= static_cast<std::uint64_t>(INT64_MAX))
        return static_cast<std::int64_t>(n.u);
    if (n.kind == JsonNumber::Kind::F64) fail(invalid_type(describe_number(n), "i64"));
    fail(invalid_value(describe_number(n), "i64"));
}

bool JsonReader::read_bool() {
    int c = skip_ws();
    if (c == 't') {
        eat();
        parse_ident("rue");
        return true;
    }
    if (c == 'f') {
        eat();
        parse_ident("alse");
        return false;
    }
    if (c == kEof) fail_peek("EOF while parsing a value");
    fail_invalid_type("a boolean");
}

std::string_view JsonReader::read_str(std::string_view expected) {
    // expected names the wanted type in the message when the value is not a string; the view
    // follows parse_str's lifetime rule.
    int c = skip_ws();
    if (c == '"') {
        eat();
        return parse_str();
    }
    if (c == kEof) fail_peek("EOF while parsing a value");
    fail_invalid_type(expected);
}

bool JsonReader::read_null_if_present() {
    // Any 'n' commits to null: "nope" fails as expected ident instead of returning false. On any
    // other character the cursor stays at the value.
    if (skip_ws() != 'n') return false;
    eat();
    parse_ident("ull");
    return true;
}

void JsonReader::end() {
    // Only whitespace may follow the top-level value.
    if (skip_ws() != kEof) fail_peek("trailing characters");
}

// --- structures ---------------------------------------------------------------------------------

bool JsonReader::Seq::next() {
    // Called before each element: true means an element follows and must be read next; false means
    // ']' is next, left unconsumed. first_ decides whether a comma is required, and a leading
    // comma slips through to fail when the element is read.
    int c = r_.skip_ws();
    if (c == ']') return false;
    if (c == ',' && !first_) {
        r_.eat();
        c = r_.skip_ws();
    } else if (c != kEof) {
        if (!first_) r_.fail_peek("expected `,` or `]`");
        first_ = false;
    } else {
        r_.fail_peek("EOF while parsing a list");
    }
    if (c == ']') r_.fail_peek("trailing comma");
    if (c == kEof) r_.fail_peek("EOF while parsing a value");
    return true;
}

bool JsonReader::Map::next_key(std::string_view& key) {
    // Works like Seq::next but also yields the key, with the cursor after its closing quote; colon
    // must follow, then the value. An escaped key lives in scratch_, so it must be used or copied
    // before a string value is read.
    int c = r_.skip_ws();
    if (c == '}') return false;
    if (c == ',' && !first_) {
        r_.eat();
        c = r_.skip_ws();
    } else if (c != kEof) {
        if (!first_) r_.fail_peek("expected `,` or `}`");
        first_ = false;
    } else {
        r_.fail_peek("EOF while parsing an object");
    }
    if (c == '"') {
        r_.eat();
        key = r_.parse_str();
        return true;
    }
    if (c == '}') r_.fail_peek("trailing comma");
    if (c == kEof) r_.fail_peek("EOF while parsing a value");
    r_.fail_peek("key must be a string");
}

void JsonReader::Map::colon() {
    int c = r_.skip_ws();
    if (c == ':') {
        r_.eat();
        return;
    }
    if (c == kEof) r_.fail_peek("EOF while parsing an object");
    r_.fail_peek("expected `:`");
}

void JsonReader::end_seq() {
    // Expects ']' next; a comma then ']' is a trailing comma, while a comma before more content or
    // any other character means the list holds more than was read, reported as trailing
    // characters.
    int c = skip_ws();
    if (c == ']') {
        eat();
        return;
    }
    if (c == ',') {
        eat();
        if (skip_ws() == ']') fail_peek("trailing comma");
        fail_peek("trailing characters");
    }
    if (c == kEof) fail_peek("EOF while parsing a list");
    fail_peek("trailing characters");
}

void JsonReader::end_map() {
    int c = skip_ws();
    if (c == '}') {
        eat();
        return;
    }
    // Unlike end_seq, any comma here is reported as a trailing comma without looking past it.
    if (c == ',') fail_peek("trailing comma");
    if (c == kEof) fail_peek("EOF while parsing an object");
    fail_peek("trailing characters");
}

void JsonReader::skip_value() {
    // Iterative: a stack of open brackets, so deep nesting in skipped values costs no recursion.
    std::vector<char> frames;
    char enclosing = 0;
    for (;;) {
        int c = skip_ws();
        char frame = 0;
        switch (c) {
            case kEof:
                fail_peek("EOF while parsing a value");
            case 'n':
                eat();
                parse_ident("ull");
                break;
            case 't':
                eat();
                parse_ident("rue");
                break;
            case 'f':
                eat();
                parse_ident("alse");
                break;
            case '-':
                eat();
                ignore_number();
                break;
            case '0':
            case '1':
            case '2':
            case '3':
            case '4':
            case '5':
            case '6':
            case '7':
            case '8':
            case '9':
                ignore_number();
                break;
            case '"':
                eat();
                ignore_str();
                break;
            case '[':
            case '{':
                // An opening bracket saves the container it sits in and becomes the innermost;
                // with accept_comma false its first element or an immediate close may follow
                // without a comma.
                if (enclosing) frames.push_back(enclosing);
                enclosing = 0;
                eat();
                frame = static_cast<char>(c);
                break;
            default:
                fail_peek("expected value");
        }
        bool accept_comma;
        if (frame) {
            accept_comma = false;
        } else if (enclosing) {
            // After a scalar inside a container, that container's comma or closing bracket must
            // come next.
            frame = enclosing;
            enclosing = 0;
            accept_comma = true;
        } else if (!frames.empty()) {
            frame = frames.back();
            frames.pop_back();
            accept_comma = true;
        } else {
            // A scalar at top level ends the skip.
            return;
        }
        for (;;) {
            int d = skip_ws();
            if (d == ',' && accept_comma) {
                eat();
                break;
            }
            // A matching close pops the outer container and keeps reading its separators,
            // returning when the outermost closes. Example: in [[1]], after 1 the first ']' closes
            // the inner list, the outer '[' is popped, and the second ']' returns.
            if ((d == ']' && frame == '[') || (d == '}' && frame == '{')) {
                eat();
                if (frames.empty()) return;
                frame = frames.back();
                frames.pop_back();
                accept_comma = true;
                continue;
            }
            if (d == kEof)
                fail_peek(frame == '[' ? "EOF while parsing a list" : "EOF while parsing an object");
            // A close that does not match, such as ']' inside an object, fails here.
            if (accept_comma) fail_peek(frame == '[' ? "expected `,` or `]`" : "expected `,` or `}`");
            break;
        }
        // A member starts with a string key and a colon; keys are checked only for form, so
        // duplicates pass. An empty object never reaches this, since its '}' closes above.
        if (frame == '{') {
            int k = skip_ws();
            if (k == '"') {
                eat();
            } else if (k == kEof) {
                fail_peek("EOF while parsing an object");
            } else {
                fail_peek("key must be a string");
            }
            ignore_str();
            int col = skip_ws();
            if (col == ':') {
                eat();
            } else if (col == kEof) {
                fail_peek("EOF while parsing an object");
            } else {
                fail_peek("expected `:`");
            }
        }
        // The container now encloses the value read on the next pass.
        enclosing = frame;
    }
}

}  // namespace tolvane::gym
