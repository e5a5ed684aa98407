// Order statistics of a window: sort a reused scratch copy by the IEEE total order, then
// interpolate.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "blocks/numeric.hpp"
#include "blocks/window.hpp"

namespace tolvane {

/// IEEE total order on reals: -NaN < -inf < ... < -0.0 < +0.0 < ... < +inf < +NaN.
inline bool total_order_less(double a, double b) {
    auto key = [](double v) {
        auto bits = std::bit_cast<std::int64_t>(v);
        // Negative reals compare reversed as integers; flip their magnitude bits.
        return bits ^ static_cast<std::int64_t>(static_cast<std::uint64_t>(bits >> 63) >> 1);
    };
    return key(a) < key(b);
}

/// Sorts ascending by the total order: insertion sort up to 20 values, an unstable sort above.
inline void sort_total_order(std::span<double> v) {
    if (v.size() <= 20) {
        for (std::size_t i = 1; i < v.size(); ++i) {
            const double x = v[i];
            std::size_t j = i;
            for (; j > 0 && total_order_less(x, v[j - 1]); --j) v[j] = v[j - 1];
            v[j] = x;
        }
        return;
    }
    std::sort(v.begin(), v.end(), total_order_less);
}

/// Quantile q in [0, 1] of an ascending, non-empty list: linear interpolation at pos = (m - 1) q.
inline double quantile_of_sorted(std::span<const double> s, double q) {
    const std::size_t m = s.size();
    const double pos = static_cast<double>(m - 1) * q;
    const auto i = static_cast<std::size_t>(pos);
    if (i >= m - 1) return s[m - 1];
    return s[i] + (s[i + 1] - s[i]) * (pos - static_cast<double>(i));
}

/// Median of an ascending, non-empty list: the middle value, or the midpoint of the two middle ones.
inline double median_of_sorted(std::span<const double> s) {
    const std::size_t m = s.size();
    if (m % 2 == 1) return s[m / 2];
    return midpoint(s[m / 2 - 1], s[m / 2]);
}

/// A scratch list owned by an indicator and reused at every update, so sorting a window allocates
/// only the first time it reaches a new size.
class SortScratch {
  public:
    /// The window's values (oldest first) copied and sorted by the total order.
    std::span<const double> sorted(const Window<double>& w) {
        values_.clear();
        w.for_each([&](double x) { values_.push_back(x); });
        sort_total_order(values_);
        return values_;
    }
    /// Sorts values the caller has placed with `fill()` (for windows of records or derived values).
    std::vector<double>& fill() {
        values_.clear();
        return values_;
    }
    std::span<const double> sort_filled() {
        sort_total_order(values_);
        return values_;
    }

    /// Quantile q of the window (the window must not be empty).
    double quantile(const Window<double>& w, double q) { return quantile_of_sorted(sorted(w), q); }
    /// Median of the window (the window must not be empty).
    double median(const Window<double>& w) { return median_of_sorted(sorted(w)); }
    /// Reserves room for n values now, so the first sort does not allocate.
    void reserve(std::size_t n) { values_.reserve(n); }

  private:
    std::vector<double> values_;
};

/// The last n values kept in arrival order and, beside them, sorted by the total order. The sorted
/// list is the one a sort of the window would give (a strict total order on the bits leaves one
/// order), so its quantiles are those of the order-statistics rule; each push costs an insertion and
/// a removal, linear in n, instead of a sort. All storage is reserved at construction.
class SortedWindow {
  public:
    /// `n` must be a valid window length (the owning constructor checks it).
    explicit SortedWindow(std::uint64_t n) : window_(Window<double>::reserved(n)) {
        sorted_.reserve(static_cast<std::size_t>(n));
    }

    void push(double x) {
        if (window_.full()) {
            // The evicted value leaves the sorted list: the first value not below it in the total
            // order has exactly its bits.
            const double evicted = window_.replace_oldest(x);
            sorted_.erase(std::lower_bound(sorted_.begin(), sorted_.end(), evicted, total_order_less));
        } else {
            window_.push(x);
        }
        sorted_.insert(std::upper_bound(sorted_.begin(), sorted_.end(), x, total_order_less), x);
    }

    bool full() const { return window_.full(); }
    std::uint64_t capacity() const { return window_.capacity(); }
    /// The held values, ascending by the total order.
    std::span<const double> sorted() const { return sorted_; }

  private:
    Window<double> window_;
    std::vector<double> sorted_;
};

}  // namespace tolvane
