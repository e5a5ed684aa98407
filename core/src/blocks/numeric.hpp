// Small numeric helpers shared by every indicator, so that the same operation rounds the same way
// everywhere.
#pragma once

#include <cmath>

namespace tolvane {

/// Fused multiply-add a * b + c with a single rounding. Smoothing steps use it so their results do
/// not depend on whether the compiler happens to contract the expression.
inline double mul_add(double a, double b, double c) {
    return std::fma(a, b, c);
}

/// The midpoint of a and b that never overflows: (a + b) * 0.5 while both magnitudes are at most
/// half the largest finite real, a * 0.5 + b * 0.5 otherwise.
inline double midpoint(double a, double b) {
    constexpr double kHalfMax = 8.988465674311579e307;
    if (std::fabs(a) <= kHalfMax && std::fabs(b) <= kHalfMax) return (a + b) * 0.5;
    return a * 0.5 + b * 0.5;
}

/// The larger of a and b, ignoring a NaN operand (NaN only when both are NaN).
inline double max_num(double a, double b) {
    if (std::isnan(a)) return b;
    if (std::isnan(b)) return a;
    return a < b ? b : a;
}

/// The smaller of a and b, ignoring a NaN operand (NaN only when both are NaN).
inline double min_num(double a, double b) {
    if (std::isnan(a)) return b;
    if (std::isnan(b)) return a;
    return b < a ? b : a;
}

}  // namespace tolvane
