// Pin: the absolute order imbalance of the last `period` prints, a simple proxy for the probability
// of informed trading.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <span>

#include "blocks/window.hpp"
#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// A window of the last `period` trades, buy or not, with the count K of buys held exactly; once
/// full, |2K - period| / period.
class Pin {
  public:
    static Expected<Pin> make(std::uint64_t period) {
        if (auto err = check_window_length(period)) return *err;
        return Pin(period);
    }

    std::optional<double> update(std::span<const Trade> trades) {
        for (const Trade& t : trades) {
            const std::uint8_t buy = t.sell ? 0 : 1;
            if (buys_.full())
                buy_count_ -= buys_.replace_oldest(buy);
            else
                buys_.push(buy);
            buy_count_ += buy;
        }
        if (!buys_.full()) return std::nullopt;
        const double k = static_cast<double>(buy_count_);
        return std::fabs(2.0 * k - period_) / period_;
    }

    std::uint64_t warmup_period() const { return buys_.capacity(); }

  private:
    explicit Pin(std::uint64_t period)
        : buys_(Window<std::uint8_t>::reserved(period)), period_(static_cast<double>(period)) {}
    Window<std::uint8_t> buys_;
    std::uint64_t buy_count_ = 0;
    double period_;
};

}  // namespace tolvane
