// The highest and lowest value of a window: by a full scan, or by a monotonic queue of positions
// when the window is long and the extreme is needed at every input.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>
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

/// The extreme of the last n inputs at a constant cost per input with no data-dependent branch, by
/// blocks of n positions (van Herk and Gil-Werman): the window of input p holds the end of the
/// previous block, whose suffix extremes are computed once when that block completes, and the start
/// of the current block, whose running extreme is kept as it fills. It gives the values of the
/// monotonic queue above, ties included (the newest of equal values wins, which decides only the sign
/// of a zero), where the queue's pops at every input are branches no predictor follows. Storage grows
/// with the inputs up to 2n + 1 values. Inputs must not be NaN.
template <bool kMax>
class SlidingExtreme {
  public:
    explicit SlidingExtreme(std::uint64_t n) : n_(static_cast<std::size_t>(n)) {}

    /// Takes x; answers the extreme of the last n inputs (of all of them while fewer were taken).
    double push(double x) {
        if (block_.size() < n_) [[unlikely]]
            block_ = appended(std::move(block_), n_, x);
        else
            block_[at_] = x;
        running_ = newer_wins(running_, x);
        // The window is the previous block from offset at_ + 1 on (nothing of it, through the
        // sentinel suffix_[n], once the current block is complete) and the current block so far.
        const double extreme = suffix_.empty() ? running_ : newer_wins(suffix_[at_ + 1], running_);
        if (++at_ == n_) {
            suffix_ = completed(std::move(suffix_), block_);
            at_ = 0;
            running_ = kFar;
        }
        return extreme;
    }

  private:
    static constexpr double kFar =
        kMax ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();

    /// The extreme of `older` and `newer`, `newer` on a tie. Written as the hardware's max and min
    /// (first operand when strictly beyond, else the second), so that it compiles to one instruction
    /// and not to a branch on the data.
    static double newer_wins(double older, double newer) {
        return kMax ? (older > newer ? older : newer) : (older < newer ? older : newer);
    }

    // Out of line, the storage going in and coming back by value, so that no address of the block
    // escapes from an inlined update.
    [[gnu::noinline]] static std::vector<double> appended(std::vector<double> block, std::size_t n,
                                                          double x) {
        if (block.size() == block.capacity()) block.reserve(std::min(n, 2 * block.size() + 1));
        block.push_back(x);
        return block;
    }

    /// suffix[i] = the extreme of block[i..n-1], suffix[n] = kFar.
    [[gnu::noinline]] static std::vector<double> completed(std::vector<double> suffix,
                                                           const std::vector<double>& block) {
        const std::size_t n = block.size();
        suffix.resize(n + 1);
        double s = kFar;
        suffix[n] = s;
        for (std::size_t i = n; i-- > 0;) suffix[i] = s = newer_wins(block[i], s);
        return suffix;
    }

    std::size_t n_;
    std::size_t at_ = 0;          // offset of the next input in the current block
    double running_ = kFar;       // extreme of the current block so far
    std::vector<double> block_;   // the current block (the previous one's values where not yet overwritten)
    std::vector<double> suffix_;  // suffix extremes of the previous block; empty before it completes
};

using SlidingMax = SlidingExtreme<true>;
using SlidingMin = SlidingExtreme<false>;

using MonotonicMax = MonotonicQueue<true>;
using MonotonicMin = MonotonicQueue<false>;

}  // namespace tolvane
