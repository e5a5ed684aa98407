// Market facilitation index: the bar's range per unit of volume.
#pragma once

#include <cstdint>
#include <optional>

#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// (high - low) / volume; a bar without volume gives no value.
class MarketFacilitationIndex {
  public:
    static Expected<MarketFacilitationIndex> make() { return MarketFacilitationIndex{}; }

    std::optional<double> update(const Bar& bar) {
        if (bar.volume == 0.0) return std::nullopt;
        return (bar.high - bar.low) / bar.volume;
    }

    std::uint64_t warmup_period() const { return 1; }
};

}  // namespace tolvane
