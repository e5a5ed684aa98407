// One-bar price transforms: AvgPrice, MedianPrice, TypicalPrice and WeightedClose. Stateless; a value
// at every valid bar.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/numeric.hpp"
#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// (open + high + low + close) * 0.25, summed in that order.
inline double avg_price(const Bar& b) {
    return (((b.open + b.high) + b.low) + b.close) * 0.25;
}

/// ((high + low) + close) / 3, the typical price other indicators smooth.
inline double typical_price(const Bar& b) {
    return ((b.high + b.low) + b.close) / 3.0;
}

/// (2 * close + (high + low)) * 0.25.
inline double weighted_close(const Bar& b) {
    return (2.0 * b.close + (b.high + b.low)) * 0.25;
}

/// (open + high + low + close) * 0.25, summed in that order.
class AvgPrice {
  public:
    static Expected<AvgPrice> make() { return AvgPrice{}; }
    std::optional<double> update(const Bar& b) { return avg_price(b); }
    std::uint64_t warmup_period() const { return 1; }
};

/// midpoint(high, low).
class MedianPrice {
  public:
    static Expected<MedianPrice> make() { return MedianPrice{}; }
    std::optional<double> update(const Bar& b) { return midpoint(b.high, b.low); }
    std::uint64_t warmup_period() const { return 1; }
};

/// ((high + low) + close) / 3.
class TypicalPrice {
  public:
    static Expected<TypicalPrice> make() { return TypicalPrice{}; }
    std::optional<double> update(const Bar& b) { return typical_price(b); }
    std::uint64_t warmup_period() const { return 1; }
};

/// (2 * close + (high + low)) * 0.25.
class WeightedClose {
  public:
    static Expected<WeightedClose> make() { return WeightedClose{}; }
    std::optional<double> update(const Bar& b) { return weighted_close(b); }
    std::uint64_t warmup_period() const { return 1; }
};

}  // namespace tolvane
