// The observation matrix and the mapping from an action to a position.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "env_error.hpp"
#include "spec.hpp"

namespace tolvane::gym {

/// Non-finite values become 0.0; every other value is rounded to 8 decimal places, halves away
/// from zero. (A finite value above about 1.8e300 overflows when scaled and stays infinite.)
///
/// This is round(v * 1e8) / 1e8 computed without a library call: below 2^52 in magnitude the scaled
/// value is split into its integral part (one truncating conversion) and its fraction, which the
/// subtraction gives exactly, and a fraction of at least one half moves the integral part one away
/// from zero; from 2^52 on every double is already integral. The sign is put back so that a negative
/// value rounding to zero stays -0.0.
inline double clean_value(double v) {
    if (!std::isfinite(v)) return 0.0;
    const double x = v * 1e8;
    if (!(std::fabs(x) < 4503599627370496.0)) return x / 1e8;
    double whole = static_cast<double>(static_cast<std::int64_t>(x));
    const double fraction = x - whole;
    if (fraction >= 0.5)
        whole += 1.0;
    else if (fraction <= -0.5)
        whole -= 1.0;
    return std::copysign(whole, x) / 1e8;
}

/// What a successful load keeps: one cleaned row per bar in layout order, and the raw closes.
struct Dataset {
    std::vector<double> matrix;  // bars x cols, row-major
    std::vector<double> closes;
    std::size_t bars = 0;
    std::size_t cols = 0;

    std::span<const double> row(std::size_t t) const { return {matrix.data() + t * cols, cols}; }
};

/// The position an action selects, or the `Action` error for a discrete action outside 0..n-1.
Expected<double> action_to_position(const ActionSpace& space, double action);

}  // namespace tolvane::gym
