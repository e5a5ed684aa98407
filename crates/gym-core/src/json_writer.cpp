/*
 * Serialises values into the caller's JSON buffer. string() quotes its text and escapes only what
 * JSON requires. reals() sizes the buffer for the worst case, writes the whole array in place,
 * then trims the buffer to what was written.
 */
#include "json_writer.hpp"

namespace tolvane::gym {

JsonWriter& JsonWriter::string(std::string_view s) {
    static const char* hex = "0123456789abcdef";
    out_ += '"';
    for (char ch : s) {
        auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"':
                out_ += "\\\"";
                break;
            case '\\':
                out_ += "\\\\";
                break;
            case '\b':
                out_ += "\\b";
                break;
            case '\t':
                out_ += "\\t";
                break;
            case '\n':
                out_ += "\\n";
                break;
            case '\f':
                out_ += "\\f";
                break;
            case '\r':
                out_ += "\\r";
                break;
            default:
                if (c < 0x20) {
                    out_ += "\\u00";
                    out_ += hex[c >> 4];
                    out_ += hex[c & 15];
                } else {
                    // Bytes from 0x20 up are copied unchanged, so multi-byte UTF-8 sequences pass
                    // through whole.
                    out_ += ch;  // everything else, non-ASCII included, as its UTF-8 bytes
                }
        }
    }
    out_ += '"';
    return *this;
}

JsonWriter& JsonWriter::reals(std::span<const double> values) {
    // Each real takes at most 32 bytes: reserve once, then write in place.
    std::size_t start = out_.size();
    out_.resize(start + 2 + values.size() * 33);
    char* p = out_.data() + start;
    *p++ = '[';
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) *p++ = ',';
        p = write_json_real(p, values[i]);
    }
    *p++ = ']';
    out_.resize(static_cast<std::size_t>(p - out_.data()));
    return *this;
}

}  // namespace tolvane::gym
