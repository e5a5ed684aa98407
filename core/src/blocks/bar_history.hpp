// The last few accepted bars of a stream, oldest first, for indicators whose rule reads a fixed number
// of consecutive bars (a candlestick pattern of N bars reads the N - 1 previous bars and the current
// one).
#pragma once

#include <array>
#include <cstddef>

#include "inputs.hpp"

namespace tolvane {

/// The current bar and the N - 1 bars accepted before it, oldest first. Each push drops the oldest
/// held bar, moves the others up and appends the new one; `push` answers whether N - 1 previous bars
/// precede the new one, so that a rule over all N bars can be evaluated. Rejected bars never reach it,
/// so the held bars are always consecutive accepted ones.
template <std::size_t N>
class BarHistory {
    static_assert(N >= 1, "a history holds at least the current bar");

  public:
    /// Appends `bar` as the current bar; true once N - 1 earlier bars are held.
    bool push(const Bar& bar) {
        for (std::size_t i = 0; i + 1 < N; ++i) bars_[i] = bars_[i + 1];
        bars_[N - 1] = bar;
        if (previous_ == N - 1) return true;
        ++previous_;
        return false;
    }

    /// The held bars, oldest first; the last one is the current bar. Complete once `push` has
    /// answered true.
    const std::array<Bar, N>& bars() const { return bars_; }

  private:
    std::array<Bar, N> bars_{};
    std::size_t previous_ = 0;  // bars held before the current one, stops at N - 1
};

}  // namespace tolvane
