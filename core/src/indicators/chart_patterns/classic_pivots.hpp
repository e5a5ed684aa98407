// Classic floor pivots of the current bar.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "error.hpp"
#include "indicators/chart_patterns/pivot_levels.hpp"
#include "inputs.hpp"

namespace tolvane {

/// pp = (H + L + C) / 3; r1 = 2 pp - L, r2 = pp + (H - L), r3 = H + 2 (pp - L); s1 = 2 pp - H,
/// s2 = pp - (H - L), s3 = L - 2 (H - pp). A value at every bar.
class ClassicPivots {
  public:
    static constexpr std::array<const char*, 7> outputs{"pp", "r1", "r2", "r3", "s1", "s2", "s3"};

    static Expected<ClassicPivots> make() { return ClassicPivots(); }

    std::optional<std::array<double, 7>> update(const Bar& bar) {
        const double pp = typical_pivot(bar);
        const auto [r1, r2, s1, s2] = floor_levels(pp, bar);
        return std::array<double, 7>{
            pp, r1, r2, bar.high + 2.0 * (pp - bar.low), s1, s2, bar.low - 2.0 * (bar.high - pp)};
    }

    std::uint64_t warmup_period() const { return 1; }

  private:
    ClassicPivots() = default;
};

}  // namespace tolvane
