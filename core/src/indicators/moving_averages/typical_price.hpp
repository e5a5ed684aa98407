// Typical price of one bar, ((high + low) + close) / 3: stateless, a value at every valid bar.
#pragma once

#include <cstdint>
#include <optional>

#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// ((high + low) + close) / 3, the typical price other indicators smooth.
inline double typical_price(const Bar& b) {
    return ((b.high + b.low) + b.close) / 3.0;
}

/// ((high + low) + close) / 3.
class TypicalPrice {
  public:
    static Expected<TypicalPrice> make() { return TypicalPrice{}; }
    std::optional<double> update(const Bar& b) { return typical_price(b); }
    std::uint64_t warmup_period() const { return 1; }
};

}  // namespace tolvane
