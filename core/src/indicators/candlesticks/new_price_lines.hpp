// New price lines: a run of higher (or lower) closes of at least a given length.
#pragma once

#include <cstdint>
#include <optional>

#include "error.hpp"
#include "indicators/candlesticks/candle_geometry.hpp"
#include "inputs.hpp"

namespace tolvane {

/// Counts the current run of closes above the previous close (up-run) and below it (down-run); an
/// equal close ends both. -1 once the up-run reaches `count` (a long run of higher closes reads as
/// exhaustion), otherwise +1 once the down-run does, otherwise 0. The first bar only stores its close.
class NewPriceLines {
  public:
    static Expected<NewPriceLines> make(std::uint64_t count) {
        if (count < 2) return IndicatorError::invalid_period("new price lines count must be >= 2");
        return NewPriceLines(count);
    }

    std::optional<double> update(const Bar& bar) {
        const double close = bar.close;
        const bool first = !has_previous_;
        const double previous = previous_close_;
        previous_close_ = close;
        has_previous_ = true;
        if (first) return std::nullopt;
        // Selected rather than branched on: whether a close is higher, lower or equal is unpredictable.
        const bool higher = close > previous;
        const bool lower = close < previous;
        up_run_ = higher ? up_run_ + 1 : 0;
        down_run_ = lower ? down_run_ + 1 : 0;
        // At most one run is non-zero, so at most one reaches `count`.
        return signal(down_run_ >= count_, up_run_ >= count_);
    }

    std::uint64_t warmup_period() const { return 2; }

  private:
    explicit NewPriceLines(std::uint64_t count) : count_(count) {}
    std::uint64_t count_;
    std::uint64_t up_run_ = 0;
    std::uint64_t down_run_ = 0;
    double previous_close_ = 0.0;
    bool has_previous_ = false;
};

}  // namespace tolvane
