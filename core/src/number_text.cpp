#include "number_text.hpp"

#include <charconv>
#include <cmath>
#include <cstring>

namespace tolvane {
namespace {

// The shortest round-trip digits of a finite, non-zero |v| and its decimal exponent: the value is
// 0.d1d2d3... x 10^(point), i.e. `point` digits stand before the decimal point.
struct Digits {
    char text[24];
    int count;
    int point;
};

Digits shortest_digits(double magnitude) {
    char buf[40];
    auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
    Digits d{};
    const char* p = buf;
    d.text[d.count++] = *p++;
    if (*p == '.') {
        ++p;
        while (*p != 'e') d.text[d.count++] = *p++;
    }
    ++p;  // 'e'
    int exp = 0;
    std::from_chars(*p == '+' ? p + 1 : p, res.ptr, exp);
    d.point = exp + 1;
    return d;
}

char* write_positional(char* p, const Digits& d, bool fraction_zero) {
    if (d.point <= 0) {
        *p++ = '0';
        *p++ = '.';
        for (int i = 0; i < -d.point; ++i) *p++ = '0';
        std::memcpy(p, d.text, static_cast<size_t>(d.count));
        return p + d.count;
    }
    if (d.count <= d.point) {
        std::memcpy(p, d.text, static_cast<size_t>(d.count));
        p += d.count;
        for (int i = d.count; i < d.point; ++i) *p++ = '0';
        if (fraction_zero) {
            *p++ = '.';
            *p++ = '0';
        }
        return p;
    }
    std::memcpy(p, d.text, static_cast<size_t>(d.point));
    p += d.point;
    *p++ = '.';
    std::memcpy(p, d.text + d.point, static_cast<size_t>(d.count - d.point));
    return p + (d.count - d.point);
}

}  // namespace

void append_plain(std::string& out, double v) {
    if (std::isnan(v)) {
        out += "NaN";
        return;
    }
    if (std::signbit(v)) out += '-';
    double m = std::fabs(v);
    if (std::isinf(m)) {
        out += "inf";
        return;
    }
    if (m == 0.0) {
        out += '0';
        return;
    }
    Digits d = shortest_digits(m);
    char buf[360];
    char* end = write_positional(buf, d, false);
    out.append(buf, end);
}

std::string plain_text(double v) {
    std::string s;
    append_plain(s, v);
    return s;
}

// Values with at most 8 decimals (every cleaned observation value) below 1e7 in magnitude: the
// 8-decimal text with trailing zeros dropped is then the unique shortest round-trip form, because
// neighbouring 8-decimal values are further apart than the spacing of doubles there. Answers null
// when `v` is not such a value.
static char* write_eight_decimals(char* p, double v) {
    double m = std::fabs(v);
    if (!(m >= 1e-5 && m < 1e7)) return nullptr;
    long long k = std::llround(m * 1e8);
    if (static_cast<double>(k) / 1e8 != m) return nullptr;
    if (std::signbit(v)) *p++ = '-';
    auto whole = static_cast<unsigned long long>(k / 100000000);
    auto frac = static_cast<unsigned long long>(k % 100000000);
    p = std::to_chars(p, p + 24, whole).ptr;
    *p++ = '.';
    if (frac == 0) {
        *p++ = '0';
        return p;
    }
    char digits[8];
    for (int i = 7; i >= 0; --i) {
        digits[i] = static_cast<char>('0' + frac % 10);
        frac /= 10;
    }
    int n = 8;
    while (digits[n - 1] == '0') --n;
    std::memcpy(p, digits, static_cast<size_t>(n));
    return p + n;
}

char* write_json_real(char* p, double v) {
    if (char* end = write_eight_decimals(p, v)) return end;
    if (!std::isfinite(v)) {
        std::memcpy(p, "null", 4);
        return p + 4;
    }
    if (std::signbit(v)) *p++ = '-';
    double m = std::fabs(v);
    if (m == 0.0) {
        std::memcpy(p, "0.0", 3);
        return p + 3;
    }
    Digits d = shortest_digits(m);
    if (m >= 1e-5 && m < 1e16) return write_positional(p, d, true);
    *p++ = d.text[0];
    if (d.count > 1) {
        *p++ = '.';
        std::memcpy(p, d.text + 1, static_cast<size_t>(d.count - 1));
        p += d.count - 1;
    }
    *p++ = 'e';
    int exp = d.point - 1;
    *p++ = exp < 0 ? '-' : '+';
    return std::to_chars(p, p + 8, exp < 0 ? -exp : exp).ptr;
}

void append_json_real(std::string& out, double v) {
    char buf[40];
    char* end = write_json_real(buf, v);
    out.append(buf, end);
}

}  // namespace tolvane
