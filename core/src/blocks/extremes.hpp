// The highest and lowest value of a window: by a full scan, or by a monotonic queue of positions
// when the window is long and the extreme is needed at every input.
#pragma once

#include <algorithm>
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

/// Which of two equal values an extreme keeps; it decides only the sign of a zero.
enum class TieKeeps {
    Newer,  // the monotonic queues' rule
    Older,  // the rule of a scan from the oldest value (`window_max`, `window_min`)
};

/// The highest of the last n highs and the lowest of the last n lows at a constant cost per input,
/// with no branch on the data, by blocks of n positions (van Herk and Gil-Werman): the window of input
/// p is the end of the previous block, whose suffix extremes are computed once when that block
/// completes, and the start of the current block, whose running extremes are kept as it fills. With
/// `TieKeeps::Newer` it gives the values of the monotonic queues above, ties included (the newest of
/// equal values wins), where the queues' pops at every input are branches no predictor follows; with
/// `TieKeeps::Older` it gives the values of a full scan of the window from its oldest value. The
/// highs and lows share one block, one count and one boundary. Storage grows with the inputs up to
/// 2n + 1 pairs. Inputs must not be NaN.
template <TieKeeps Tie>
class SlidingExtremes {
  public:
    struct Extremes {
        double highest;
        double lowest;
    };

    explicit SlidingExtremes(std::uint64_t n) : n_(static_cast<std::size_t>(n)) {}

    /// Takes a (high, low) pair; answers the extremes of the last n pairs (of all of them while fewer
    /// were taken).
    Extremes push(double high, double low) {
        if (suffix_.empty()) [[unlikely]]
            return first_block(high, low);
        block_[at_] = {high, low};
        running_ = combine(running_, {high, low});
        // The window: the previous block from offset at_ + 1 on (nothing of it, through the sentinel
        // suffix_[n], once the current block is complete), then the current block so far.
        const Extremes e = combine(suffix_[at_ + 1], running_);
        if (++at_ == n_) complete();
        return e;
    }

  private:
    static constexpr double kInf = std::numeric_limits<double>::infinity();

    /// The extremes of `older` and `newer`, the one `Tie` names on a tie. Written as the hardware's
    /// max and min (first operand when strictly beyond, else the second), so that each is one
    /// instruction.
    static Extremes combine(const Extremes& older, const Extremes& newer) {
        if constexpr (Tie == TieKeeps::Newer)
            return {older.highest > newer.highest ? older.highest : newer.highest,
                    older.lowest < newer.lowest ? older.lowest : newer.lowest};
        else
            return {newer.highest > older.highest ? newer.highest : older.highest,
                    newer.lowest < older.lowest ? newer.lowest : older.lowest};
    }

    // Out of line: the first block fills growing storage, and its completion (every n inputs)
    // scans the block once.
    [[gnu::noinline]] Extremes first_block(double high, double low) {
        if (block_.size() == block_.capacity()) block_.reserve(std::min(n_, 2 * block_.size() + 1));
        block_.push_back({high, low});
        running_ = combine(running_, {high, low});
        const Extremes e = running_;
        if (++at_ == n_) complete();
        return e;
    }

    /// suffix_[i] = the extremes of block_[i..n-1], suffix_[n] = the empty extremes; the next block
    /// starts.
    [[gnu::noinline]] void complete() {
        suffix_.resize(n_ + 1);
        Extremes s{-kInf, kInf};
        suffix_[n_] = s;
        for (std::size_t i = n_; i-- > 0;) suffix_[i] = s = combine(block_[i], s);
        at_ = 0;
        running_ = {-kInf, kInf};
    }

    std::size_t n_;
    std::size_t at_ = 0;             // offset of the next input in the current block
    Extremes running_{-kInf, kInf};  // extremes of the current block so far
    std::vector<Extremes> block_;    // the current block (the previous one's pairs beyond at_)
    std::vector<Extremes> suffix_;   // suffix extremes of the previous block; empty before one
};

/// The sliding extremes with the monotonic queues' rule on ties.
using SlidingRange = SlidingExtremes<TieKeeps::Newer>;

using MonotonicMax = MonotonicQueue<true>;
using MonotonicMin = MonotonicQueue<false>;

}  // namespace tolvane
