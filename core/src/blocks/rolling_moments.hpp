// The first and second moments of the last n values, kept about a shift so that large values with
// small variation do not lose their variance to cancellation.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "blocks/numeric.hpp"
#include "blocks/running_sum.hpp"
#include "blocks/window.hpp"
#include "error.hpp"

namespace tolvane {

/// A window of the last n values with S1 = sum(x - K) and S2 = sum((x - K)^2) about a shift K.
/// K is the first value ever; every n updates (the first time on the update that fills the window)
/// K moves to the window mean and S1, S2 are recomputed exactly from the window, oldest first. That
/// recentring keeps S1 near 0, so the variance S2/n - (S1/n)^2 stays accurate for values around 1e9
/// and beyond. `n` must be a valid window length (the owning constructor checks it).
class RollingMoments {
  public:
    /// Windows up to MAX_PERIOD reserve their storage now; longer ones (for members whose lengths
    /// have no upper bound) grow as they fill instead of reserving more than the data needs.
    explicit RollingMoments(std::uint64_t n)
        : window_(Window<double>::for_length(n)), n_(n), n_real_(static_cast<double>(n)) {}

    void push(double x) {
        if (!shifted_) {
            shift_ = x;
            shifted_ = true;
        }
        const double d = x - shift_;
        if (window_.full()) {
            // The evicted pair leaves first, then the new pair enters, as with every running sum.
            const double o = window_.replace_oldest(x) - shift_;
            s1_ = (s1_ - o) + d;
            s2_ = (s2_ - o * o) + d * d;
        } else {
            s1_ += d;
            s2_ += d * d;
            window_.push(x);
        }
        if (++since_recentre_ >= n_) recentre();
    }

    bool full() const { return window_.full(); }
    std::uint64_t size() const { return window_.size(); }
    std::uint64_t length() const { return n_; }
    const Window<double>& window() const { return window_; }

    // The statistics below describe a full window of n values.

    double mean() const { return shift_ + s1_ / n_real_; }
    /// S2/n - (S1/n)^2, clamped below at 0.
    double population_variance() const {
        const double m1 = s1_ / n_real_;
        return std::max(s2_ / n_real_ - m1 * m1, 0.0);
    }
    double population_stddev() const { return std::sqrt(population_variance()); }
    /// mul_add(n, -(S1/n)^2, S2) / (n - 1), clamped below at 0. Needs n >= 2.
    double sample_variance() const {
        const double m1 = s1_ / n_real_;
        return std::max(mul_add(n_real_, -(m1 * m1), s2_) / (n_real_ - 1.0), 0.0);
    }
    double sample_stddev() const { return std::sqrt(sample_variance()); }

  private:
    void recentre() {
        shift_ = exact_sum(window_) / static_cast<double>(window_.size());
        s1_ = 0.0;
        s2_ = 0.0;
        window_.for_each([&](double x) {
            const double d = x - shift_;
            s1_ += d;
            s2_ += d * d;
        });
        since_recentre_ = 0;
    }

    Window<double> window_;
    std::uint64_t n_;
    double n_real_;
    double shift_ = 0.0;
    bool shifted_ = false;
    double s1_ = 0.0;
    double s2_ = 0.0;
    std::uint64_t since_recentre_ = 0;
};

}  // namespace tolvane
