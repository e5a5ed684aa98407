// The two exponential smoothers every family builds on. Both are seeded with the mean of their first
// n inputs, produced at the n-th input; they differ in the recursive step.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/numeric.hpp"

namespace tolvane {

/// An average of length n seeded with the mean of its first n inputs (summed oldest first, as they
/// arrive, and divided by n), produced at the n-th input; after that every input x gives
/// `Step::next(average, x)`. The three smoothers below differ only in that step. `n` must be a
/// valid window length (the owning constructor checks it).
template <typename Step>
class SeededAverage {
  public:
    explicit SeededAverage(std::uint64_t n) : n_(n), step_(n) {}

    std::optional<double> update(double x) {
        if (seen_ >= n_) {
            average_ = step_.next(average_, x);
            return average_;
        }
        average_ += x;
        if (++seen_ < n_) return std::nullopt;
        average_ /= static_cast<double>(n_);
        return average_;
    }

    bool seeded() const { return seen_ >= n_; }
    /// The current average; meaningful once seeded.
    double value() const { return average_; }
    std::uint64_t length() const { return n_; }

  private:
    std::uint64_t n_;
    std::uint64_t seen_ = 0;  // inputs taken into the seed, stops at n
    Step step_;
    double average_ = 0.0;  // the seed sum until seeded
};

/// The exponential step: alpha = 2 / (n + 1) and 1 - alpha computed once; mul_add(alpha, x,
/// one_minus_alpha * average), the product rounded first and the sum fused.
struct EmaStep {
    explicit EmaStep(std::uint64_t n)
        : alpha(2.0 / (static_cast<double>(n) + 1.0)), one_minus_alpha(1.0 - alpha) {}
    double next(double average, double x) const { return mul_add(alpha, x, one_minus_alpha * average); }
    double alpha;
    double one_minus_alpha;
};

/// Wilder's step: mul_add(average, n - 1, x) * (1 / n), with n - 1 and 1 / n computed once.
struct WilderStep {
    explicit WilderStep(std::uint64_t n)
        : n_minus_one(static_cast<double>(n) - 1.0), inv_n(1.0 / static_cast<double>(n)) {}
    double next(double average, double x) const { return mul_add(average, n_minus_one, x) * inv_n; }
    double n_minus_one;
    double inv_n;
};

/// Wilder's step with a true division: mul_add(average, n - 1, x) / n.
struct DividingWilderStep {
    explicit DividingWilderStep(std::uint64_t n)
        : n_minus_one(static_cast<double>(n) - 1.0), n_real(static_cast<double>(n)) {}
    double next(double average, double x) const { return mul_add(average, n_minus_one, x) / n_real; }
    double n_minus_one;
    double n_real;
};

/// The `Ema` primitive.
using EmaAverage = SeededAverage<EmaStep>;
/// Wilder's average, multiplying by the stored reciprocal.
using WilderAverage = SeededAverage<WilderStep>;
/// Wilder's average for members that divide by n.
using DividingWilderAverage = SeededAverage<DividingWilderStep>;

}  // namespace tolvane
