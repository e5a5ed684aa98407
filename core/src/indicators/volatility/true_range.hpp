// True range of each bar against the previous close; the first bar gives high - low.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/true_range_series.hpp"
#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// The bar's true range against the previous close; the first bar gives high - low.
class TrueRange {
  public:
    static Expected<TrueRange> make() { return TrueRange(); }

    std::optional<double> update(const Bar& bar) { return series_.next(bar); }

    std::uint64_t warmup_period() const { return 1; }

  private:
    TrueRange() = default;
    TrueRangeSeries series_;
};

}  // namespace tolvane
