// Weighted close of one bar, (2 * close + (high + low)) * 0.25: stateless, a value at every valid bar.
#pragma once

#include <cstdint>
#include <optional>

#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// (2 * close + (high + low)) * 0.25.
inline double weighted_close(const Bar& b) {
    return (2.0 * b.close + (b.high + b.low)) * 0.25;
}

/// (2 * close + (high + low)) * 0.25.
class WeightedClose {
  public:
    static Expected<WeightedClose> make() { return WeightedClose{}; }
    std::optional<double> update(const Bar& b) { return weighted_close(b); }
    std::uint64_t warmup_period() const { return 1; }
};

}  // namespace tolvane
