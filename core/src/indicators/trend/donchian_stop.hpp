// Donchian stop: the lowest low and the highest high of the last `period` bars as stops.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "blocks/extremes.hpp"
#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// `stop_long` = lowest low and `stop_short` = highest high of the last `period` bars, once held.
class DonchianStop {
  public:
    static constexpr std::array<const char*, 2> outputs{"stop_long", "stop_short"};

    static Expected<DonchianStop> make(std::uint64_t period) {
        if (auto err = check_window_length(period)) return *err;
        return DonchianStop(period);
    }

    std::optional<std::array<double, 2>> update(const Bar& bar) {
        highs_.push(bar.high);
        lows_.push(bar.low);
        if (highs_.pushed() < n_) return std::nullopt;
        return std::array<double, 2>{lows_.value(), highs_.value()};
    }

    std::uint64_t warmup_period() const { return n_; }

  private:
    explicit DonchianStop(std::uint64_t n) : highs_(n), lows_(n), n_(n) {}
    MonotonicMax highs_;
    MonotonicMin lows_;
    std::uint64_t n_;
};

}  // namespace tolvane
