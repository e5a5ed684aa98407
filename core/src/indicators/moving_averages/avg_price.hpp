// Average price of one bar, (open + high + low + close) * 0.25: stateless, a value at every valid bar.
#pragma once

#include <cstdint>
#include <optional>

#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// (open + high + low + close) * 0.25, summed in that order.
inline double avg_price(const Bar& b) {
    return (((b.open + b.high) + b.low) + b.close) * 0.25;
}

/// (open + high + low + close) * 0.25, summed in that order.
class AvgPrice {
  public:
    static Expected<AvgPrice> make() { return AvgPrice{}; }
    std::optional<double> update(const Bar& b) { return avg_price(b); }
    std::uint64_t warmup_period() const { return 1; }
};

}  // namespace tolvane
