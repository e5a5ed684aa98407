// The incremental least-squares sums against position that the regression members share.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

#include "blocks/least_squares.hpp"
#include "blocks/parameter_checks.hpp"
#include "blocks/running_sum.hpp"
#include "blocks/window.hpp"
#include "error.hpp"

namespace tolvane {

/// The last n values y at positions x = 0 (oldest) ... n - 1 with, about a shift K, Sy = sum (y - K),
/// Sxy = sum x (y - K) and Syy = sum (y - K)^2. K is the first value ever. A full window evicts its
/// oldest value (every other value moves down one position, which takes Sy - d_old off Sxy) before
/// the new value enters at the next position; every n updates (the first time on the update that
/// fills the window) K moves to the window mean and the sums are recomputed from the window, oldest
/// first. Sx, Sxx and D = n Sxx - Sx^2 are fixed at construction. Constant work per update.
class RegressionSums {
  public:
    /// `n` must be a valid window length of at least 2 (the owner checks it).
    explicit RegressionSums(std::uint64_t n)
        : window_(Window<double>::reserved(n)),
          fit_(n),
          n_(n),
          n_real_(static_cast<double>(n)),
          newest_position_(n_real_ - 1.0) {}

    /// Takes a value; true once the window is full.
    bool push(double y) {
        if (window_.full()) [[likely]] {
            const double d = y - shift_;
            const double d_old = window_.replace_oldest(y) - shift_;
            sxy_ = sxy_ - (sy_ - d_old);
            sy_ = sy_ - d_old;
            syy_ = syy_ - d_old * d_old;
            add(d, newest_position_);
            if (++since_recompute_ >= n_) [[unlikely]]
                recompute();
            return true;
        }
        if (!shifted_) {
            shift_ = y;
            shifted_ = true;
        }
        add(y - shift_, static_cast<double>(window_.size()));
        window_.push(y);
        if (++since_recompute_ >= n_) recompute();
        return window_.full();
    }

    // The statistics below describe a full window.

    /// (n Sxy - Sx Sy) / D, the slope per position.
    double slope() const { return fit_.slope(sxy_, sy_); }
    /// The fitted value at the oldest position: K + (Sy - Sx slope) / n.
    double oldest_fitted(double slope) const { return shift_ + (sy_ - fit_.sx() * slope) / n_real_; }
    /// The share of the window's variation that the line explains: slope^2 (D / n) / total with
    /// total = Syy - (Sy / n) n (Sy / n) clamped at 0; 1 when the window has no variation (total not
    /// above 0), and clamped to [0, 1] against rounding.
    double r_squared(double slope) const {
        const double mean_d = sy_ / n_real_;
        const double total = std::max(syy_ - mean_d * n_real_ * mean_d, 0.0);
        if (!(total > 0.0)) return 1.0;
        return std::clamp(slope * slope * (fit_.denominator() / n_real_) / total, 0.0, 1.0);
    }

    std::uint64_t length() const { return n_; }
    double length_real() const { return n_real_; }

  private:
    /// The new value's deviation d enters at `position`.
    void add(double d, double position) {
        sy_ += d;
        sxy_ += position * d;
        syy_ += d * d;
    }

    void recompute() {
        shift_ = exact_sum(window_) / static_cast<double>(window_.size());
        sy_ = 0.0;
        sxy_ = 0.0;
        syy_ = 0.0;
        double x = 0.0;
        window_.for_each([&](double y) {
            const double d = y - shift_;
            sy_ += d;
            sxy_ += x * d;
            syy_ += d * d;
            x += 1.0;
        });
        since_recompute_ = 0;
    }

    Window<double> window_;
    PositionFit fit_;
    std::uint64_t n_;
    double n_real_;
    double newest_position_;  // n - 1
    double shift_ = 0.0;
    bool shifted_ = false;
    double sy_ = 0.0;
    double sxy_ = 0.0;
    double syy_ = 0.0;
    std::uint64_t since_recompute_ = 0;
};

/// A regression member: `Rule::kTooShort` is its text for a period below 2, `Rule::value(sums)` its
/// output from the sums of a full window.
template <typename Rule>
class RegressionMember {
  public:
    static Expected<RegressionMember> make(std::uint64_t n) {
        if (auto err = check_period_at_least(n, 2, Rule::kTooShort)) return *err;
        return RegressionMember(n);
    }

    std::optional<double> update(double close) {
        if (!sums_.push(close)) return std::nullopt;
        return Rule::value(sums_);
    }

    std::uint64_t warmup_period() const { return sums_.length(); }

  private:
    explicit RegressionMember(std::uint64_t n) : sums_(n) {}
    RegressionSums sums_;
};

}  // namespace tolvane
