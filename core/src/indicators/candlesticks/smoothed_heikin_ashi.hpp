// Smoothed Heikin-Ashi: the Heikin-Ashi candle of exponentially smoothed bars.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "blocks/heikin_ashi.hpp"
#include "blocks/seeded_average.hpp"
#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// Open, high, low and close each smoothed by its own `Ema`(period) (mean seed at the period-th bar,
/// then fused steps); once all four are seeded, the Heikin-Ashi candle of the four smoothed values.
/// Fields "open", "high", "low", "close"; the primary value is the Heikin-Ashi open; warm-up `period`.
class SmoothedHeikinAshi {
  public:
    static constexpr std::array<const char*, 4> outputs = {"open", "high", "low", "close"};

    static Expected<SmoothedHeikinAshi> make(std::uint64_t period) {
        if (auto err = check_window_length(period)) return *err;
        return SmoothedHeikinAshi(period);
    }

    std::optional<std::array<double, 4>> update(const Bar& bar) {
        const std::optional<double> open = open_.update(bar.open);
        const std::optional<double> high = high_.update(bar.high);
        const std::optional<double> low = low_.update(bar.low);
        const std::optional<double> close = close_.update(bar.close);
        // The four averages take the same bars, so they are seeded together.
        if (!open || !high || !low || !close) return std::nullopt;
        return candle_.next(*open, *high, *low, *close);
    }

    std::uint64_t warmup_period() const { return open_.length(); }

  private:
    explicit SmoothedHeikinAshi(std::uint64_t period)
        : open_(period), high_(period), low_(period), close_(period) {}
    EmaAverage open_;
    EmaAverage high_;
    EmaAverage low_;
    EmaAverage close_;
    HeikinAshiCandle candle_;
};

}  // namespace tolvane
