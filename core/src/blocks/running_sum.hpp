// Running sums over a window, with periodic exact recomputation to bound rounding drift.
#pragma once

#include <cstdint>
#include <limits>

#include "blocks/window.hpp"

namespace tolvane {

/// A running total kept beside a window by its owner. An update is `add` (window still filling) or
/// `replace` (evicted value out, new value in, the subtraction rounded first); `tick` then counts the
/// update and answers true every `cadence` updates, when the owner must `reset_to` the exact sum.
/// Use it directly for windows of records (one per summed field); `WindowSum` covers a plain series.
class RunningSum {
  public:
    explicit RunningSum(std::uint64_t cadence) : cadence_(cadence) {}

    void add(double x) { sum_ = sum_ + x; }
    void replace(double evicted, double x) { sum_ = (sum_ - evicted) + x; }
    /// Counts one update; true when the exact recomputation is due (the counter then restarts).
    bool tick() {
        if (++since_exact_ < cadence_) return false;
        since_exact_ = 0;
        return true;
    }
    void reset_to(double exact) { sum_ = exact; }
    double value() const { return sum_; }

  private:
    double sum_ = 0.0;
    std::uint64_t since_exact_ = 0;
    std::uint64_t cadence_;
};

/// The plain left-to-right sum of a window's values, oldest first.
inline double exact_sum(const Window<double>& w) {
    double s = 0.0;
    w.for_each([&](double x) { s += x; });
    return s;
}

/// A window of the last n values with its running sum, recomputed exactly every `cadence` updates
/// (n for most sums; `Sma` uses 16n over a reserved ring).
class WindowSum {
  public:
    WindowSum(std::uint64_t n, std::uint64_t cadence, bool reserve = false)
        : window_(reserve ? Window<double>::reserved(n) : Window<double>(n)),
          sum_(cadence),
          n_(static_cast<double>(n)) {}

    /// The `Sma` form: n slots reserved now, exact recomputation every 16 * n updates.
    static WindowSum sma_ring(std::uint64_t n) { return WindowSum(n, 16 * n, true); }
    /// The default form of the other window sums: growable storage, recomputed every n updates.
    static WindowSum plain(std::uint64_t n) { return WindowSum(n, n); }
    /// A purely incremental sum (evicted value out, new value in) that is never recomputed, for the
    /// members whose definition keeps it that way; n slots reserved now.
    static WindowSum incremental(std::uint64_t n) { return WindowSum(n, kNeverRecomputed, true); }

    /// A cadence that is never reached.
    static constexpr std::uint64_t kNeverRecomputed = std::numeric_limits<std::uint64_t>::max();

    void push(double x) {
        if (window_.full()) {
            sum_.replace(window_.replace_oldest(x), x);
        } else {
            sum_.add(x);
            window_.push(x);
        }
        if (sum_.tick()) sum_.reset_to(exact_sum(window_));
    }

    bool full() const { return window_.full(); }
    double sum() const { return sum_.value(); }
    /// sum / n; meaningful once the window is full.
    double mean() const { return sum_.value() / n_; }
    const Window<double>& window() const { return window_; }

  private:
    Window<double> window_;
    RunningSum sum_;
    double n_;
};

}  // namespace tolvane
