// Central pivot range: the pivot with a top and bottom central level around it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "blocks/numeric.hpp"
#include "error.hpp"
#include "indicators/chart_patterns/pivot_levels.hpp"
#include "inputs.hpp"

namespace tolvane {

/// pivot = (H + L + C) / 3, b = the midpoint of H and L, t = 2 pivot - b; tc = the larger of t and b,
/// bc = the smaller. A value at every bar.
class CentralPivotRange {
  public:
    static constexpr std::array<const char*, 3> outputs{"pivot", "tc", "bc"};

    static Expected<CentralPivotRange> make() { return CentralPivotRange(); }

    std::optional<std::array<double, 3>> update(const Bar& bar) {
        const double pivot = typical_pivot(bar);
        const double b = midpoint(bar.high, bar.low);
        const double t = 2.0 * pivot - b;
        return std::array<double, 3>{pivot, max_num(t, b), min_num(t, b)};
    }

    std::uint64_t warmup_period() const { return 1; }

  private:
    CentralPivotRange() = default;
};

}  // namespace tolvane
