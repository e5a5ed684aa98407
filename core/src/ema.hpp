// The two exponential smoothers every family builds on. Both are seeded with the mean of their first
// n inputs, produced at the n-th input; they differ in the recursive step.
#pragma once

#include <cstdint>
#include <optional>

#include "numeric.hpp"

namespace tolvane {

/// Exponential average of length n: alpha = 2 / (n + 1); after the mean seed each input x gives
/// mul_add(alpha, x, one_minus_alpha * average), the product rounded first and the sum fused.
/// `n` must be a valid window length (the owning constructor checks it).
class EmaAverage {
  public:
    explicit EmaAverage(std::uint64_t n)
        : n_(n), alpha_(2.0 / (static_cast<double>(n) + 1.0)), one_minus_alpha_(1.0 - alpha_) {}

    std::optional<double> update(double x) {
        if (seen_ >= n_) {
            average_ = mul_add(alpha_, x, one_minus_alpha_ * average_);
            return average_;
        }
        // Seeding: summing as the inputs arrive is the oldest-first sum of the seed list.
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
    double alpha_;
    double one_minus_alpha_;
    double average_ = 0.0;  // the seed sum until seeded
};

/// Wilder's average of length n: the same mean seed, then (mul_add(average, n - 1, x)) * (1 / n)
/// with n - 1 and 1 / n computed once. `n` must be a valid window length.
class WilderAverage {
  public:
    explicit WilderAverage(std::uint64_t n)
        : n_(n), n_minus_one_(static_cast<double>(n) - 1.0), inv_n_(1.0 / static_cast<double>(n)) {}

    std::optional<double> update(double x) {
        if (seen_ >= n_) {
            average_ = mul_add(average_, n_minus_one_, x) * inv_n_;
            return average_;
        }
        average_ += x;
        if (++seen_ < n_) return std::nullopt;
        average_ /= static_cast<double>(n_);
        return average_;
    }

    bool seeded() const { return seen_ >= n_; }
    double value() const { return average_; }
    std::uint64_t length() const { return n_; }

  private:
    std::uint64_t n_;
    std::uint64_t seen_ = 0;
    double n_minus_one_;
    double inv_n_;
    double average_ = 0.0;
};

/// Wilder's average with a true division per step: the mean of the first n values, then
/// mul_add(average, n - 1, x) / n.
class DividingWilderAverage {
  public:
    explicit DividingWilderAverage(std::uint64_t n)
        : n_(n), n_real_(static_cast<double>(n)), n_minus_one_(static_cast<double>(n) - 1.0) {}

    std::optional<double> update(double x) {
        if (seen_ >= n_) {
            average_ = mul_add(average_, n_minus_one_, x) / n_real_;
            return average_;
        }
        average_ += x;
        if (++seen_ < n_) return std::nullopt;
        average_ /= n_real_;
        return average_;
    }

  private:
    std::uint64_t n_;
    std::uint64_t seen_ = 0;
    double n_real_;
    double n_minus_one_;
    double average_ = 0.0;
};

}  // namespace tolvane
