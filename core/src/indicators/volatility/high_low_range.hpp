// High-low range: the bar's range relative to its close, (high - low) / close.
#pragma once

#include <cstdint>
#include <optional>

#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// The bar's range relative to its close, (high - low) / close; 0 when the close is exactly 0.
class HighLowRange {
  public:
    static Expected<HighLowRange> make() { return HighLowRange(); }

    std::optional<double> update(const Bar& bar) {
        if (bar.close == 0.0) return 0.0;
        return (bar.high - bar.low) / bar.close;
    }

    std::uint64_t warmup_period() const { return 1; }

  private:
    HighLowRange() = default;
};

}  // namespace tolvane
