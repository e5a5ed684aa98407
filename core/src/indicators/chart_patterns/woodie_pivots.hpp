// Woodie pivots: the floor levels around a pivot that weighs the close twice.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "error.hpp"
#include "indicators/chart_patterns/pivot_levels.hpp"
#include "inputs.hpp"

namespace tolvane {

/// pp = (2 C + H + L) / 4; r1 = 2 pp - L, r2 = pp + (H - L), s1 = 2 pp - H, s2 = pp - (H - L). A
/// value at every bar.
class WoodiePivots {
  public:
    static constexpr std::array<const char*, 5> outputs{"pp", "r1", "r2", "s1", "s2"};

    static Expected<WoodiePivots> make() { return WoodiePivots(); }

    std::optional<std::array<double, 5>> update(const Bar& bar) {
        const double pp = (2.0 * bar.close + bar.high + bar.low) / 4.0;
        const auto [r1, r2, s1, s2] = floor_levels(pp, bar);
        return std::array<double, 5>{pp, r1, r2, s1, s2};
    }

    std::uint64_t warmup_period() const { return 1; }

  private:
    WoodiePivots() = default;
};

}  // namespace tolvane
