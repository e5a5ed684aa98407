// The ratio test of the five-point (XABCD) harmonic patterns: each leg against the one before it and
// the whole move against the first leg, every ratio taken as an absolute value.
#pragma once

#include <cmath>
#include <cstddef>
#include <span>

#include "blocks/percent_zig_zag.hpp"
#include "indicators/chart_patterns/swing_tracker.hpp"

namespace tolvane {

/// A closed interval [lo, hi] of ratios.
struct RatioRange {
    double lo;
    double hi;
    bool holds(double ratio) const { return in_interval(ratio, lo, hi); }
};

/// The four ratio ranges of a harmonic pattern: AB/XA, BC/AB, CD/BC and AD/XA.
struct HarmonicRatios {
    RatioRange ab_xa;
    RatioRange bc_ab;
    RatioRange cd_bc;
    RatioRange ad_xa;
};

/// |(b - a) / (d - c)|: the ratio of the leg a -> b to the leg c -> d. Not guarded: a zero leg below
/// gives an infinite or NaN ratio, which no range holds.
inline double leg_ratio(double a, double b, double c, double d) {
    return std::fabs((b - a) / (d - c));
}

/// The pattern on X, A, B, C, D = the five swings: +1 when every ratio is in its range and D is a low,
/// -1 when D is a high, 0 when a ratio is out of range.
template <HarmonicRatios R>
struct XabcdRule {
    static constexpr std::size_t kSwings = 5;
    static double value(std::span<const Swing, 5> p) {
        const double x = p[0].price, a = p[1].price, b = p[2].price, c = p[3].price, d = p[4].price;
        const bool fits = R.ab_xa.holds(leg_ratio(a, b, x, a)) && R.bc_ab.holds(leg_ratio(b, c, a, b)) &&
                          R.cd_bc.holds(leg_ratio(c, d, b, c)) && R.ad_xa.holds(leg_ratio(a, d, x, a));
        return fits ? bullish_if_low(p[4]) : 0.0;
    }
};

}  // namespace tolvane
