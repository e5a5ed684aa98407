// Cumulative volume delta: buy volume less sell volume, over every print ever seen.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "error.hpp"
#include "indicators/microstructure/trade_flow.hpp"
#include "inputs.hpp"

namespace tolvane {

/// A running total, from 0, of the signed size of every trade, added one trade at a time in order. A
/// step holding a print whose size is not finite is refused whole: nothing, and the total untouched.
class CumulativeVolumeDelta {
  public:
    static Expected<CumulativeVolumeDelta> make() { return CumulativeVolumeDelta(); }

    std::optional<double> update(std::span<const Trade> trades) {
        if (!sizes_finite(trades)) return std::nullopt;
        for (const Trade& t : trades) total_ += signed_size(t);
        return total_;
    }

    std::uint64_t warmup_period() const { return 1; }

  private:
    double total_ = 0.0;
};

}  // namespace tolvane
