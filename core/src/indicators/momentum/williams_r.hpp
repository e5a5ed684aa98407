// Williams %R: the close's distance below the highest high of the last n bars, in percent of the range.
#pragma once

#include <cstdint>
#include <optional>

#include "error.hpp"
#include "indicators/momentum/high_low_window.hpp"
#include "inputs.hpp"

namespace tolvane {

/// (highest high - close) * (-100) / (highest high - lowest low) over the last n bars, from 0 at the
/// top of the range to -100 at its bottom; -50 when the range is 0.
class WilliamsR {
  public:
    static Expected<WilliamsR> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return WilliamsR(n);
    }

    std::optional<double> update(const Bar& bar) {
        range_.push(bar);
        if (!range_.full()) return std::nullopt;
        const double hh = range_.highest();
        const double ll = range_.lowest();
        const double range = hh - ll;
        if (range == 0.0) return -50.0;
        return (hh - bar.close) * -100.0 / range;
    }

    std::uint64_t warmup_period() const { return range_.length(); }

  private:
    explicit WilliamsR(std::uint64_t n) : range_(n) {}
    HighLowWindow range_;
};

}  // namespace tolvane
