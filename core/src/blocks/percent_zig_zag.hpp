// The percentage zig-zag: swing highs and lows of bar highs and lows, each confirmed once the price
// has turned back by a fixed fraction of the leg's extreme.
#pragma once

#include <cstdint>
#include <optional>

namespace tolvane {

/// A confirmed swing: its price, its kind (+1 for a swing high, -1 for a swing low, held as a real)
/// and the index of the bar that made it (0 for the first bar stepped).
struct Swing {
    double price = 0.0;
    double kind = 0.0;
    std::uint64_t index = 0;
};

/// Follows one leg at a time over (high, low) pairs. The first pair starts an up leg at its high. Up
/// leg: a higher high moves the extreme there; otherwise a low at or below (1 - threshold) extreme
/// confirms the swing high and starts a down leg at this low. Down leg: a lower low moves the extreme;
/// otherwise a high at or above (1 + threshold) extreme confirms the swing low and starts an up leg at
/// this high. Every pair stepped counts as one bar, whatever happens on it.
class PercentZigZag {
  public:
    /// `threshold` is the reversal fraction, in (0, 1) for a meaningful zig-zag.
    explicit PercentZigZag(double threshold) : down_factor_(1.0 - threshold), up_factor_(1.0 + threshold) {}

    /// Steps one bar; answers the swing this bar confirms, if any.
    std::optional<Swing> step(double high, double low) {
        const std::uint64_t i = bars_++;
        switch (leg_) {
            case Leg::None:
                start(Leg::Up, high, i);
                return std::nullopt;
            case Leg::Up:
                if (high > extreme_) {
                    extreme_ = high;
                    extreme_index_ = i;
                    return std::nullopt;
                }
                if (!(low <= down_factor_ * extreme_)) return std::nullopt;
                return turn(Leg::Down, low, i, 1.0);
            case Leg::Down:
                if (low < extreme_) {
                    extreme_ = low;
                    extreme_index_ = i;
                    return std::nullopt;
                }
                if (!(high >= up_factor_ * extreme_)) return std::nullopt;
                return turn(Leg::Up, high, i, -1.0);
        }
        return std::nullopt;
    }

    /// Bars stepped so far; the last one stepped has index bars() - 1.
    std::uint64_t bars() const { return bars_; }

  private:
    enum class Leg : std::uint8_t { None, Up, Down };

    void start(Leg leg, double extreme, std::uint64_t i) {
        leg_ = leg;
        extreme_ = extreme;
        extreme_index_ = i;
    }

    Swing turn(Leg leg, double extreme, std::uint64_t i, double kind) {
        const Swing confirmed{extreme_, kind, extreme_index_};
        start(leg, extreme, i);
        return confirmed;
    }

    double down_factor_;
    double up_factor_;
    double extreme_ = 0.0;
    std::uint64_t extreme_index_ = 0;
    std::uint64_t bars_ = 0;
    Leg leg_ = Leg::None;
};

}  // namespace tolvane
