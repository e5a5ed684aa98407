// The high and low of the member's first bars, frozen once they are collected.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// The running highest high and lowest low of the first `period` accepted bars, frozen afterwards
/// for the member's life (no reset at a new trading day).
class OpeningBars {
  public:
    explicit OpeningBars(std::uint64_t period) : period_(period) {}

    void update(const Bar& bar) {
        if (seen_ == period_) return;
        high_ = seen_ == 0 ? bar.high : std::max(high_, bar.high);
        low_ = seen_ == 0 ? bar.low : std::min(low_, bar.low);
        ++seen_;
    }

    double high() const { return high_; }
    double low() const { return low_; }

  private:
    std::uint64_t period_;
    std::uint64_t seen_ = 0;
    double high_ = 0.0;
    double low_ = 0.0;
};

/// "high" and "low" of the first `period` accepted bars, a value from the first bar on.
class InitialBalance {
  public:
    static constexpr std::array<const char*, 2> outputs = {"high", "low"};

    static Expected<InitialBalance> make(std::uint64_t period) {
        if (auto err = check_window_length(period)) return *err;
        return InitialBalance(period);
    }

    std::optional<std::array<double, 2>> update(const Bar& bar) {
        range_.update(bar);
        return std::array<double, 2>{range_.high(), range_.low()};
    }

    std::uint64_t warmup_period() const { return 1; }

  private:
    explicit InitialBalance(std::uint64_t period) : range_(period) {}
    OpeningBars range_;
};

}  // namespace tolvane
