// The mean that the rescanning members take their deviations about.
#pragma once

#include <cstddef>

namespace tolvane {

/// The mean of a non-empty run of values (a `Window<double>` or a span): their sum, oldest first,
/// divided by the count; but when every value is the same, that value itself. The rounded sum of n
/// equal values divided by n is often a few ulps off the value, which would leave every deviation
/// of a flat window a little off zero: the zero guards (no variance, no range) would then miss, and
/// ratios of those deviations (skewness, autocorrelation, rescaled range) would be rounding noise of
/// order one where the flat window's value is due.
template <typename Values>
double window_mean(const Values& values) {
    const std::size_t n = values.size();
    const double first = values[0];
    double sum = 0.0;
    bool flat = true;
    for (std::size_t i = 0; i < n; ++i) {
        const double x = values[i];
        sum += x;
        flat = flat && x == first;
    }
    return flat ? first : sum / static_cast<double>(n);
}

}  // namespace tolvane
