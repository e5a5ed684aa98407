// The highest and lowest value of a window: by a full scan, or by a monotonic queue of positions
// when the window is long and the extreme is needed at every input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "blocks/window.hpp"

namespace tolvane {

/// Highest value of the window, scanning from minus infinity and keeping the larger.
inline double window_max(const Window<double>& w) {
    double hi = -std::numeric_limits<double>::infinity();
    w.for_each([&](double x) { hi = x > hi ? x : hi; });
    return hi;
}

/// Lowest value of the window, scanning from plus infinity and keeping the smaller.
inline double window_min(const Window<double>& w) {
    double lo = std::numeric_limits<double>::infinity();
    w.for_each([&](double x) { lo = x < lo ? x : lo; });
    return lo;
}

/// The extreme of the last n inputs in amortised constant time. Every input gets a running position
/// 0, 1, 2, ...; the queue keeps positions whose values are strictly ordered from front to back
/// (decreasing for `kMax`), dropping from the front the positions older than p - n + 1 and from the
/// back those the new value dominates (ties go too, so the front is the newest of equal values).
template <bool kMax>
class MonotonicQueue {
  public:
    explicit MonotonicQueue(std::uint64_t n) : n_(n) {}

    void push(double x) {
        const std::uint64_t p = next_++;
        while (start_ < items_.size() && items_[start_].position + n_ <= p) ++start_;
        while (items_.size() > start_ && dominated(items_.back().value, x)) items_.pop_back();
        // Drop the consumed front once it is most of the storage, so storage stays within 2n.
        if (start_ > 0 && start_ >= items_.size() - start_) {
            items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(start_));
            start_ = 0;
        }
        items_.push_back({p, x});
    }

    /// The extreme of the last n inputs. At least one input must have been pushed.
    double value() const { return items_[start_].value; }
    /// The running position (0-based count of inputs) of that extreme.
    std::uint64_t position() const { return items_[start_].position; }
    /// Number of inputs pushed so far.
    std::uint64_t pushed() const { return next_; }

  private:
    struct Item {
        std::uint64_t position;
        double value;
    };
    static bool dominated(double held, double x) { return kMax ? held <= x : held >= x; }

    std::uint64_t n_;
    std::uint64_t next_ = 0;
    std::size_t start_ = 0;  // index of the queue's front in items_
    std::vector<Item> items_;
};

using MonotonicMax = MonotonicQueue<true>;
using MonotonicMin = MonotonicQueue<false>;

}  // namespace tolvane
