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
/// The larger of a and b for operands that are never NaN (the prices of a validated bar, their
/// differences and magnitudes): there it equals `max_num(a, b)`, and it compiles to one max
/// instruction where `max_num`'s NaN tests leave a branch on which operand is larger, a coin toss on
/// real bars.
inline double larger(double a, double b) {
    return b > a ? b : a;
}
/// The smaller of a and b, likewise `min_num(a, b)` for operands that are never NaN.
inline double smaller(double a, double b) {
    return b < a ? b : a;
}

/// max(open, close).
inline double body_top(const Bar& b) {
    return larger(b.open, b.close);
}
/// min(open, close).
inline double body_bottom(const Bar& b) {
    return smaller(b.open, b.close);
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
/// The value of a rule with two forms: +1 when `up`, -1 when `down`, +0 when neither (the forms
/// exclude each other). Rules combine their comparisons with `&` rather than `&&` and answer through
/// these three, so that every comparison is evaluated and the answer is selected without a branch: on
/// real bars each outcome is close to a coin toss, and a mispredicted branch costs more than the rule.
inline double signal(bool up, bool down) {
    return static_cast<double>(up) - static_cast<double>(down);
}
/// +1 when `completed`, else 0.
inline double bullish(bool completed) {
    return static_cast<double>(completed);
}
/// -1 when `completed`, else +0 (never -0).
inline double bearish(bool completed) {
    return 0.0 - static_cast<double>(completed);
}

/// +1 for a white bar, -1 for a black one, 0 for a zero body or when `shape` fails.
inline double by_colour(bool shape, const Bar& b) {
    return signal(shape & is_white(b), shape & is_black(b));
}
/// The bar with every price halved: the same shape at half the scale, exactly (halving is exact for
/// prices this large). The shape measures read it where a difference of the prices overflows, so
/// that a ratio of two differences stays the finite value it is instead of inf / inf.
inline Bar halved(const Bar& b) {
    Bar h = b;
    h.open = b.open * 0.5;
    h.high = b.high * 0.5;
    h.low = b.low * 0.5;
    h.close = b.close * 0.5;
    return h;
}
/// numerator(b) / range, and 0 for a bar of zero range; read at half scale when the range overflows.
template <typename Numerator>
double per_range(const Bar& b, Numerator numerator) {
    const double r = bar_range(b);
    if (r == 0.0) return 0.0;
    if (std::isinf(r)) {
        const Bar h = halved(b);
        return numerator(h) / bar_range(h);
    }
    return numerator(b) / r;
}

/// The body fraction of the range at or below which a bar with a positive range is a doji.
inline constexpr double kDojiBody = 0.1;

/// A positive range and a body of at most `fraction` of it.
inline bool small_body(const Bar& b, double fraction) {
    const double r = bar_range(b);
    return (r > 0.0) & (body_length(b) <= fraction * r);
}
/// A positive range and a body of at least `fraction` of it.
inline bool long_body(const Bar& b, double fraction) {
    const double r = bar_range(b);
    return (r > 0.0) & (body_length(b) >= fraction * r);
}
/// A positive range and a body of at most a tenth of it.
inline bool is_doji(const Bar& b) {
    return small_body(b, kDojiBody);
}
/// |a - b| <= tolerance * max(|a|, |b|): equal within a fraction of the prices' own size.
inline bool nearly_equal(double a, double b, double tolerance) {
    return std::fabs(b - a) <= tolerance * larger(std::fabs(a), std::fabs(b));
}

/// A doji whose shadows are each at least 0.3 of the range.
inline bool long_legged_doji(const Bar& b) {
    const double r = bar_range(b);
    return is_doji(b) & (upper_shadow(b) >= 0.3 * r) & (lower_shadow(b) >= 0.3 * r);
}
/// A positive range, a non-zero body, an upper shadow of at most the body and a lower shadow of at
/// least twice it.
inline bool hammer_shape(const Bar& b) {
    const double len = body_length(b);
    return (b.low < b.high) & (body(b) != 0.0) & (upper_shadow(b) <= len) & (lower_shadow(b) >= 2.0 * len);
}
/// The hammer upside down: a lower shadow of at most the body and an upper one of at least twice it.
inline bool inverted_hammer_shape(const Bar& b) {
    const double len = body_length(b);
    return (b.low < b.high) & (body(b) != 0.0) & (lower_shadow(b) <= len) & (upper_shadow(b) >= 2.0 * len);
}
/// A body of at least `min_body` of a positive range that opens within 0.05 of the range of the
/// bar's far end: +1 white (open near the low), -1 black (open near the high), else 0.
inline double shaven_open(const Bar& b, double min_body) {
    const double r = bar_range(b);
    const bool long_enough = long_body(b, min_body);
    return signal(long_enough & is_white(b) & (b.open - b.low <= 0.05 * r),
                  long_enough & is_black(b) & (b.high - b.open <= 0.05 * r));
}

/// The opening of the neck patterns: bar 1 black with a positive range and a body of at least half
/// of it, bar 2 white and opening below L1.
inline bool neck_setup(const Bar& b1, const Bar& b2) {
    const double r1 = bar_range(b1);
    return (r1 > 0.0) & is_black(b1) & ((b1.open - b1.close) >= 0.5 * r1) & is_white(b2) & (b2.open < b1.low);
}

/// Three white bars with rising closes, each opening within the previous body: C1 < C2 < C3,
/// O1 <= O2 <= C1 and O2 <= O3 <= C2.
inline bool three_advancing_white(const Bar& b1, const Bar& b2, const Bar& b3) {
    return is_white(b1) & is_white(b2) & is_white(b3) & (b1.close < b2.close) & (b2.close < b3.close) &
           (b1.open <= b2.open) & (b2.open <= b1.close) & (b2.open <= b3.open) & (b3.open <= b2.close);
}
/// The mirror: three black bars with falling closes, each opening within the previous body:
/// C1 > C2 > C3, C1 <= O2 <= O1 and C2 <= O3 <= O2.
inline bool three_declining_black(const Bar& b1, const Bar& b2, const Bar& b3) {
    return is_black(b1) & is_black(b2) & is_black(b3) & (b1.close > b2.close) & (b2.close > b3.close) &
           (b1.close <= b2.open) & (b2.open <= b1.open) & (b2.close <= b3.open) & (b3.open <= b2.open);
}

/// The first four bars of the three-methods patterns: bar 1 with a positive range and a body
/// `first_body` (its signed length in the pattern's direction) of at least half of it, and bars 2 to 4
/// each with a body strictly shorter than `first_body` and a range within bar 1's (Hk <= H1, Lk >= L1).
inline bool three_methods_rest(const Bar& b1, double first_body, const Bar& b2, const Bar& b3,
                               const Bar& b4) {
    const double r1 = bar_range(b1);
    bool rest = (r1 > 0.0) & (first_body >= 0.5 * r1);
    for (const Bar* b : {&b2, &b3, &b4}) {
        rest &= (body_length(*b) < first_body) & (b->high <= b1.high) & (b->low >= b1.low);
    }
    return rest;
}

}  // namespace tolvane
