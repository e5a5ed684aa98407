// The population correlation of two equally long lists, for the members that recompute a
// correlation from a whole window at every step.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace tolvane {

/// The population correlation of a[0..n) with b[0..n): the means first (summed in list order), then
/// the centred sums of squares and of products; clamped to [-1, 1], or 0 when the product of the
/// variances is 0. `n` must be at least 1.
inline double population_correlation(const double* a, const double* b, std::size_t n) {
    double sa = 0.0;
    double sb = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        sa += a[i];
        sb += b[i];
    }
    const double count = static_cast<double>(n);
    const double ma = sa / count;
    const double mb = sb / count;
    double saa = 0.0;
    double sbb = 0.0;
    double sab = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double da = a[i] - ma;
        const double db = b[i] - mb;
        saa += da * da;
        sbb += db * db;
        sab += da * db;
    }
    const double product = (saa / count) * (sbb / count);
    if (product == 0.0) return 0.0;
    return std::clamp((sab / count) / std::sqrt(product), -1.0, 1.0);
}

}  // namespace tolvane
