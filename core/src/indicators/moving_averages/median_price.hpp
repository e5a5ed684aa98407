// Median price of one bar, midpoint(high, low): stateless, a value at every valid bar.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/numeric.hpp"
#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// midpoint(high, low).
class MedianPrice {
  public:
    static Expected<MedianPrice> make() { return MedianPrice{}; }
    std::optional<double> update(const Bar& b) { return midpoint(b.high, b.low); }
    std::uint64_t warmup_period() const { return 1; }
};

}  // namespace tolvane
