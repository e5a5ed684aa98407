// The prices of the last few accepted bars of a stream, oldest first, for indicators whose rule reads
// a fixed number of consecutive bars (a candlestick pattern of N bars reads the N - 1 bars before the
// current one).
#pragma once

#include <array>
#include <cstddef>

#include "inputs.hpp"

namespace tolvane {

/// The open, high, low and close of the last M bars pushed, oldest first (the rules that read them
/// never look at a held bar's timestamp or volume, so those are not kept). Rejected bars never reach
/// it, so the held bars are always consecutive accepted ones. Each price is kept in a small array of
/// its own and moved up one place per push: with a fixed M every access has a constant index, which
/// lets an owner's loop over many bars keep the held prices in registers.
template <std::size_t M>
class BarHistory {
    static_assert(M >= 1, "a history holds at least one bar");

  public:
    /// Appends `bar`, dropping the oldest held bar once M are held.
    void push(const Bar& bar) {
        for (std::size_t i = 0; i + 1 < M; ++i) {
            open_[i] = open_[i + 1];
            high_[i] = high_[i + 1];
            low_[i] = low_[i + 1];
            close_[i] = close_[i + 1];
        }
        open_[M - 1] = bar.open;
        high_[M - 1] = bar.high;
        low_[M - 1] = bar.low;
        close_[M - 1] = bar.close;
        if (held_ < M) ++held_;
    }

    /// Whether M bars are held.
    bool full() const { return held_ == M; }

    /// The i-th held bar, 0 the oldest, with its four prices (timestamp and volume left at 0).
    Bar operator[](std::size_t i) const {
        Bar b;
        b.open = open_[i];
        b.high = high_[i];
        b.low = low_[i];
        b.close = close_[i];
        return b;
    }

  private:
    std::array<double, M> open_{};
    std::array<double, M> high_{};
    std::array<double, M> low_{};
    std::array<double, M> close_{};
    std::size_t held_ = 0;
};

}  // namespace tolvane
