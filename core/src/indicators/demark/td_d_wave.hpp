// TD D-Wave: a count of the alternating swing highs and swing lows, numbered 1 to 8 and round again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "blocks/window.hpp"
#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// The middle bar of the last 2n + 1 is a swing high when its high is strictly above every other high
/// held, a swing low when its low is strictly below every other low (both, or neither: nothing). A
/// swing of the other kind than the last pivot (or the first swing) starts the next wave; a swing of
/// the same kind only moves the pivot to a more extreme price. The value is the wave number, from the
/// first pivot on. The ring grows as it fills, since 2n + 1 may be far above what the data needs.
class TdDWave {
  public:
    static Expected<TdDWave> make(std::uint64_t period) {
        if (auto err = check_window_length(period)) return *err;
        return TdDWave(period);
    }

    std::optional<double> update(const Bar& bar) {
        bars_.push({bar.high, bar.low});
        if (!bars_.full()) return std::nullopt;
        const std::size_t middle = bars_.capacity() / 2;
        const Range pivot = bars_[middle];
        bool highest = true;
        bool lowest = true;
        for (std::size_t i = 0; i < bars_.size(); ++i) {
            if (i == middle) continue;
            const Range& other = bars_[i];
            highest = highest && pivot.high > other.high;
            lowest = lowest && pivot.low < other.low;
            if (!highest && !lowest) break;
        }
        if (highest != lowest) swing(highest ? Pivot::High : Pivot::Low, highest ? pivot.high : pivot.low);
        if (last_ == Pivot::None) return std::nullopt;
        return static_cast<double>(wave_);
    }

    std::uint64_t warmup_period() const { return bars_.capacity(); }

  private:
    enum class Pivot : std::uint8_t { None, High, Low };
    struct Range {
        double high;
        double low;
    };

    explicit TdDWave(std::uint64_t period) : bars_(2 * period + 1) {}

    void swing(Pivot kind, double price) {
        if (kind != last_) {
            wave_ = wave_ % 8 + 1;
            last_ = kind;
            price_ = price;
        } else if (kind == Pivot::High ? price > price_ : price < price_) {
            price_ = price;
        }
    }

    Window<Range> bars_;
    Pivot last_ = Pivot::None;
    double price_ = 0.0;  // the last pivot's price; kept as the member's state, read by no output
    std::uint32_t wave_ = 0;
};

}  // namespace tolvane
