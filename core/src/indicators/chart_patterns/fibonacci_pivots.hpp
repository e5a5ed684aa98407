// Fibonacci pivots: levels at Fibonacci fractions of the bar's range around its pivot.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "error.hpp"
#include "indicators/chart_patterns/pivot_levels.hpp"
#include "inputs.hpp"

namespace tolvane {

/// pp = (H + L + C) / 3 and R = H - L; r1, r2, r3 = pp + 0.382 R, pp + 0.618 R, pp + R; s1, s2, s3
/// the same below. A value at every bar.
class FibonacciPivots {
  public:
    static constexpr std::array<const char*, 7> outputs{"pp", "r1", "r2", "r3", "s1", "s2", "s3"};

    static Expected<FibonacciPivots> make() { return FibonacciPivots(); }

    std::optional<std::array<double, 7>> update(const Bar& bar) {
        const double pp = typical_pivot(bar);
        const double r = bar.high - bar.low;
        return std::array<double, 7>{
            pp, pp + 0.382 * r, pp + 0.618 * r, pp + r, pp - 0.382 * r, pp - 0.618 * r, pp - r};
    }

    std::uint64_t warmup_period() const { return 1; }

  private:
    FibonacciPivots() = default;
};

}  // namespace tolvane
