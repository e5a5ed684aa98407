// The observation matrix and the mapping from an action to a position.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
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

/// `clean_value` of every value of an array, in place. The same rule written without branches, so
/// that the compiler can clean several values per instruction: truncation toward zero, a fraction of
/// at least one half moves one away from zero, the sign is put back, and a non-finite input gives
/// 0.0 (from 2^52 on every double is integral and its fraction 0; an overflowed scale stays
/// infinite). Bit for bit the same results as `clean_value`.
inline void clean_values(double* values, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const double v = values[i];
        const double x = v * 1e8;
        double whole = std::trunc(x);
        const double fraction = x - whole;
        whole += fraction >= 0.5 ? 1.0 : 0.0;
        whole -= fraction <= -0.5 ? 1.0 : 0.0;
        const double cleaned = std::copysign(whole, x) / 1e8;
        values[i] = std::fabs(v) <= 1.7976931348623157e308 ? cleaned : 0.0;
    }
}

/// Storage for `count` reals, left uninitialised. A large block is aligned to 2 MiB and, on Linux,
/// marked for transparent huge pages, so that the first writes to it fault once per 2 MiB rather
/// than once per 4 KiB page.
struct MatrixFree {
    void operator()(double* p) const;
};
using MatrixStorage = std::unique_ptr<double[], MatrixFree>;
MatrixStorage allocate_matrix(std::size_t count);

/// What a successful load keeps: one cleaned row per bar in layout order, and the raw closes.
struct Dataset {
    MatrixStorage matrix;  // bars x cols, row-major; every value written by the load
    std::vector<double> closes;
    /// log(closes[t + 1] / closes[t]) for each bar but the last, made at load for the "log_return"
    /// reward (empty for the other rewards): a step reads it instead of calling the logarithm.
    std::vector<double> log_returns;
    std::size_t bars = 0;
    std::size_t cols = 0;

    std::span<const double> row(std::size_t t) const { return {matrix.get() + t * cols, cols}; }
};

/// The position an action selects, or the `Action` error for a discrete action outside 0..n-1.
Expected<double> action_to_position(const ActionSpace& space, double action);

}  // namespace tolvane::gym
