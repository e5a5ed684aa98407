// A streaming JSON reader that deserialises command, spec and bar texts straight into their records.
//
// There is no document tree: record readers pull values from the text as they go. The reader's
// failure messages, and the position each failure is reported at, follow one fixed convention:
// syntax errors are reported where they are detected (some at the offending byte, some just after
// it), and errors that a record raises after reading (a missing or duplicate field, a wrong array
// length) are reported where the reader stands once the record's closing bracket has been looked
// at. Positions count lines from 1 and bytes within the line from 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::gym {

/// A reading failure. `positioned` is false while a record-level error travels up to the point
/// where its position is decided.
struct JsonError {
    std::string message;
    bool positioned = false;
    std::size_t at = 0;  // byte index the position is computed from
};

/// A JSON number as read: a non-negative integer, a negative integer, or a real.
struct JsonNumber {
    enum class Kind : std::uint8_t { U64, I64, F64 } kind;
    std::uint64_t u = 0;
    std::int64_t i = 0;
    double f = 0.0;
};

/// The found-value part of "invalid type"/"invalid value" messages.
std::string describe_number(const JsonNumber& n);
std::string describe_string(std::string_view s);
std::string describe_real(double v);

/// "invalid type: <found>, expected <expected>" and its siblings.
std::string invalid_type(std::string_view found, std::string_view expected);
std::string invalid_value(std::string_view found, std::string_view expected);
std::string invalid_length(std::size_t n, std::string_view expected);
std::string missing_field(std::string_view field);
std::string duplicate_field(std::string_view field);
std::string unknown_variant(std::string_view name, const std::vector<std::string_view>& names);

/// Throws a record-level error (its position is decided later).
[[noreturn]] void fail_unpositioned(std::string message);

class JsonReader {
  public:
    static constexpr int kEof = -1;
    static constexpr int kMaxDepth = 128;

    explicit JsonReader(std::string_view text)
        : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()) {}

    // --- cursor ---------------------------------------------------------------------------------
    int peek() const { return p_ < end_ ? static_cast<unsigned char>(*p_) : kEof; }
    void eat() { ++p_; }
    /// Skips whitespace and returns the next byte without consuming it (kEof at the end).
    int skip_ws() {
        while (p_ < end_) {
            char c = *p_;
            if (c == ' ' || c == '\n' || c == '\t' || c == '\r') {
                ++p_;
            } else {
                return static_cast<unsigned char>(c);
            }
        }
        return kEof;
    }
    std::size_t index() const { return static_cast<std::size_t>(p_ - begin_); }
    std::size_t size() const { return static_cast<std::size_t>(end_ - begin_); }

    // --- failures ---------------------------------------------------------------------------------
    /// Fails at the current position (after everything consumed so far).
    [[noreturn]] void fail(std::string message) const;
    /// Fails one byte further (the byte looked at but not consumed), capped at the end of the text.
    [[noreturn]] void fail_peek(std::string message) const;
    /// Gives a record-level error the current position.
    void fix_position(JsonError& e) const {
        if (!e.positioned) {
            e.positioned = true;
            e.at = index();
        }
    }
    /// "<message> at line L column C" for an error positioned in this text.
    std::string format(const JsonError& e) const;

    /// Reads the scalar ahead (or looks at the bracket) only to report it as having the wrong type.
    [[noreturn]] void fail_invalid_type(std::string_view expected);

    // --- scalars ----------------------------------------------------------------------------------
    /// After the opening quote: the string's content; a view into the text or into scratch storage
    /// that stays valid until the next string is read.
    std::string_view parse_str();
    /// After the opening quote: skips the string.
    void ignore_str();
    /// After an optional '-' (consumed; `positive` false): the number.
    JsonNumber parse_number(bool positive);
    /// Consumes `rest` (the remainder of null/true/false).
    void parse_ident(const char* rest);

    double read_f64();
    std::uint64_t read_u64();
    std::uint32_t read_u32();
    std::int64_t read_i64();
    bool read_bool();
    std::string_view read_str(std::string_view expected = "a string");
    /// True (and the null consumed) when the next value is null.
    bool read_null_if_present();

    /// Skips one value of any kind (no depth limit: skipping keeps only a stack of brackets).
    void skip_value();

    /// Fails with "trailing characters" unless only whitespace remains.
    void end();

    // --- structures -------------------------------------------------------------------------------
    /// Iterates the elements of an array: call `next()` before each element; it consumes the
    /// separating comma and answers false at the closing bracket (not consumed).
    class Seq {
      public:
        explicit Seq(JsonReader& r) : r_(r) {}
        bool next();

      private:
        JsonReader& r_;
        bool first_ = true;
    };

    /// Iterates the entries of an object: `next_key()` answers the key (or false at the closing
    /// brace, not consumed); `colon()` must precede reading the value.
    class Map {
      public:
        explicit Map(JsonReader& r) : r_(r) {}
        bool next_key(std::string_view& key);
        void colon();

      private:
        JsonReader& r_;
        bool first_ = true;
    };

    /// Consumes the closing bracket of an array/object, or fails with the reason it is not there.
    void end_seq();
    void end_map();

    /// Reads an array: `body(Seq&)` visits it. A failure inside still lets the reader look for the
    /// closing bracket before the failure's position is decided.
    template <typename Body>
    void read_seq(Body&& body, std::string_view expected = "a sequence") {
        int c = skip_ws();
        if (c == kEof) fail_peek("EOF while parsing a value");
        if (c != '[') fail_invalid_type(expected);
        enter();
        eat();
        try {
            Seq seq(*this);
            body(seq);
        } catch (JsonError& e) {
            leave();
            after_failure([this] { end_seq(); }, e);
        }
        leave();
        end_seq();
    }

    /// Reads a record that may be written as an object or as an array of its fields in order.
    template <typename MapBody, typename SeqBody>
    void read_record(std::string_view expected, MapBody&& map_body, SeqBody&& seq_body) {
        int c = skip_ws();
        if (c == kEof) fail_peek("EOF while parsing a value");
        if (c == '{') {
            enter();
            eat();
            try {
                Map map(*this);
                map_body(map);
            } catch (JsonError& e) {
                leave();
                after_failure([this] { end_map(); }, e);
            }
            leave();
            end_map();
        } else if (c == '[') {
            enter();
            eat();
            try {
                Seq seq(*this);
                seq_body(seq);
            } catch (JsonError& e) {
                leave();
                after_failure([this] { end_seq(); }, e);
            }
            leave();
            end_seq();
        } else {
            fail_invalid_type(expected);
        }
    }

    void enter() {
        if (--depth_left_ == 0) fail_peek("recursion limit exceeded");
    }
    void leave() { ++depth_left_; }

  private:
    /// Runs the closing-bracket step for its side effect only, then positions and rethrows `e`.
    template <typename Close>
    [[noreturn]] void after_failure(Close&& close, JsonError& e) {
        try {
            close();
        } catch (JsonError&) {
        }
        fix_position(e);
        throw;
    }

    [[noreturn]] void fail_at(std::size_t at, std::string message) const;
    JsonNumber parse_float_tail(const char* start, bool positive, bool exact, std::uint64_t digits);
    std::uint16_t decode_hex_escape();
    void parse_escape(std::string& out);
    void parse_unicode_escape(std::string& out);
    void ignore_escape();
    void ignore_number();

    const char* begin_;
    const char* p_;
    const char* end_;
    int depth_left_ = kMaxDepth;
    std::string scratch_;
};

}  // namespace tolvane::gym
