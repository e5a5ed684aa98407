// The shape of one bar as every candlestick rule reads it: body, range, shadows, body top and bottom,
// body midpoint and colour, and the few shape tests that several rules share.
#pragma once

#include <cmath>
#include <initializer_list>

#include "blocks/numeric.hpp"
#include "inputs.hpp"

namespace tolvane {

/// Body, close - open (signed).
inline double body(const Bar& b) {
    return b.close - b.open;
}
/// Body length |close - open|.
inline double body_length(const Bar& b) {
    return std::fabs(b.close - b.open);
}
/// Range, high - low.
inline double bar_range(const Bar& b) {
    return b.high - b.low;
}
/// max(open, close).
inline double body_top(const Bar& b) {
    return max_num(b.open, b.close);
}
/// min(open, close).
inline double body_bottom(const Bar& b) {
    return min_num(b.open, b.close);
}
/// Upper shadow, high - max(open, close).
inline double upper_shadow(const Bar& b) {
    return b.high - body_top(b);
}
/// Lower shadow, min(open, close) - low.
inline double lower_shadow(const Bar& b) {
    return body_bottom(b) - b.low;
}
/// Body midpoint, (open + close) / 2 without overflow.
inline double body_midpoint(const Bar& b) {
    return midpoint(b.open, b.close);
}
/// Close strictly above open.
inline bool is_white(const Bar& b) {
    return b.close > b.open;
}
/// Close strictly below open.
inline bool is_black(const Bar& b) {
    return b.close < b.open;
}
/// +1 for a white bar, -1 otherwise.
inline double colour(const Bar& b) {
    return is_white(b) ? 1.0 : -1.0;
}

/// The body fraction of the range at or below which a bar with a positive range is a doji.
inline constexpr double kDojiBody = 0.1;

/// A positive range and a body of at most `fraction` of it.
inline bool small_body(const Bar& b, double fraction) {
    const double r = bar_range(b);
    return r > 0.0 && body_length(b) <= fraction * r;
}
/// A positive range and a body of at least `fraction` of it.
inline bool long_body(const Bar& b, double fraction) {
    const double r = bar_range(b);
    return r > 0.0 && body_length(b) >= fraction * r;
}
/// A positive range and a body of at most a tenth of it.
inline bool is_doji(const Bar& b) {
    return small_body(b, kDojiBody);
}
/// |a - b| <= tolerance * max(|a|, |b|): equal within a fraction of the prices' own size.
inline bool nearly_equal(double a, double b, double tolerance) {
    return std::fabs(b - a) <= tolerance * max_num(std::fabs(a), std::fabs(b));
}

/// A doji whose shadows are each at least 0.3 of the range.
inline bool long_legged_doji(const Bar& b) {
    const double r = bar_range(b);
    return is_doji(b) && upper_shadow(b) >= 0.3 * r && lower_shadow(b) >= 0.3 * r;
}
/// A positive range, a non-zero body, an upper shadow of at most the body and a lower shadow of at
/// least twice it.
inline bool hammer_shape(const Bar& b) {
    const double len = body_length(b);
    return b.low < b.high && body(b) != 0.0 && upper_shadow(b) <= len && lower_shadow(b) >= 2.0 * len;
}
/// The hammer upside down: a lower shadow of at most the body and an upper one of at least twice it.
inline bool inverted_hammer_shape(const Bar& b) {
    const double len = body_length(b);
    return b.low < b.high && body(b) != 0.0 && lower_shadow(b) <= len && upper_shadow(b) >= 2.0 * len;
}
/// A body of at least `min_body` of a positive range that opens within 0.05 of the range of the
/// bar's far end: +1 white (open near the low), -1 black (open near the high), else 0.
inline double shaven_open(const Bar& b, double min_body) {
    if (!long_body(b, min_body)) return 0.0;
    const double r = bar_range(b);
    if (is_white(b) && b.open - b.low <= 0.05 * r) return 1.0;
    if (is_black(b) && b.high - b.open <= 0.05 * r) return -1.0;
    return 0.0;
}

/// The opening of the neck patterns: bar 1 black with a positive range and a body of at least half
/// of it, bar 2 white and opening below L1.
inline bool neck_setup(const Bar& b1, const Bar& b2) {
    const double r1 = bar_range(b1);
    return r1 > 0.0 && is_black(b1) && (b1.open - b1.close) >= 0.5 * r1 && is_white(b2) && b2.open < b1.low;
}

/// Three white bars with rising closes, each opening within the previous body: C1 < C2 < C3,
/// O1 <= O2 <= C1 and O2 <= O3 <= C2.
inline bool three_advancing_white(const Bar& b1, const Bar& b2, const Bar& b3) {
    return is_white(b1) && is_white(b2) && is_white(b3) && b1.close < b2.close && b2.close < b3.close &&
           b1.open <= b2.open && b2.open <= b1.close && b2.open <= b3.open && b3.open <= b2.close;
}
/// The mirror: three black bars with falling closes, each opening within the previous body:
/// C1 > C2 > C3, C1 <= O2 <= O1 and C2 <= O3 <= O2.
inline bool three_declining_black(const Bar& b1, const Bar& b2, const Bar& b3) {
    return is_black(b1) && is_black(b2) && is_black(b3) && b1.close > b2.close && b2.close > b3.close &&
           b1.close <= b2.open && b2.open <= b1.open && b2.close <= b3.open && b3.open <= b2.open;
}

/// The resting bars of the three-methods patterns: each of bars 2 to 4 with a body strictly shorter
/// than `first_body` and its range within bar 1's (Hk <= H1, Lk >= L1).
inline bool resting_inside(const Bar& b1, double first_body, const Bar& b2, const Bar& b3, const Bar& b4) {
    for (const Bar* b : {&b2, &b3, &b4}) {
        if (!(body_length(*b) < first_body) || !(b->high <= b1.high) || !(b->low >= b1.low)) return false;
    }
    return true;
}

}  // namespace tolvane
