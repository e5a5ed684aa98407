// The highs and lows of the last n bars, scanned for their extremes: the range the stochastic-style
// members place the close in.
#pragma once

#include <cstdint>

#include "blocks/extremes.hpp"
#include "blocks/window.hpp"
#include "inputs.hpp"

namespace tolvane {

/// The last n highs and lows; the highest high and the lowest low by a full scan. A window longer than
/// MAX_PERIOD grows as it fills.
class HighLowWindow {
  public:
    explicit HighLowWindow(std::uint64_t n)
        : highs_(Window<double>::for_length(n)), lows_(Window<double>::for_length(n)) {}

    void push(const Bar& bar) {
        highs_.push(bar.high);
        lows_.push(bar.low);
    }

    bool full() const { return highs_.full(); }
    double highest() const { return window_max(highs_); }
    double lowest() const { return window_min(lows_); }
    std::uint64_t length() const { return highs_.capacity(); }

  private:
    Window<double> highs_;
    Window<double> lows_;
};

}  // namespace tolvane
