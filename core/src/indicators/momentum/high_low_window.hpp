// The highest high and lowest low of the last n bars: the range the stochastic-style members place
// the close in.
#pragma once

#include <cstdint>

#include "blocks/extremes.hpp"
#include "inputs.hpp"

namespace tolvane {

/// The highest high and the lowest low of the last n bars, equal to a full scan of the window from
/// its oldest bar (of equal values the older is kept, which decides only the sign of a zero), at a
/// constant cost per bar by sliding blocks. Storage grows with the bars up to 2n + 1 pairs.
class HighLowWindow {
  public:
    explicit HighLowWindow(std::uint64_t n) : range_(n), n_(n) {}

    void push(const Bar& bar) {
        last_ = range_.push(bar.high, bar.low);
        if (seen_ < n_) ++seen_;
    }

    bool full() const { return seen_ >= n_; }
    /// The extremes of the last n bars (of all of them while fewer were pushed).
    double highest() const { return last_.highest; }
    double lowest() const { return last_.lowest; }
    std::uint64_t length() const { return n_; }

  private:
    using Range = SlidingExtremes<TieKeeps::Older>;
    Range range_;
    Range::Extremes last_{};
    std::uint64_t n_;
    std::uint64_t seen_ = 0;
};

}  // namespace tolvane
