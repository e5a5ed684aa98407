// DeMark pivots: a pivot that leans towards the side the bar closed on.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// X = H + 2 L + C after a fall (O > C), 2 H + L + C after a rise (O < C), H + L + 2 C when O = C;
/// pp = X / 4, r1 = X / 2 - L, s1 = X / 2 - H. A value at every bar.
class DemarkPivots {
  public:
    static constexpr std::array<const char*, 3> outputs{"pp", "r1", "s1"};

    static Expected<DemarkPivots> make() { return DemarkPivots(); }

    std::optional<std::array<double, 3>> update(const Bar& bar) {
        const double h = bar.high, l = bar.low, c = bar.close;
        double x = h + l + 2.0 * c;
        if (bar.open > c) {
            x = h + 2.0 * l + c;
        } else if (bar.open < c) {
            x = 2.0 * h + l + c;
        }
        return std::array<double, 3>{x / 4.0, x / 2.0 - l, x / 2.0 - h};
    }

    std::uint64_t warmup_period() const { return 1; }

  private:
    DemarkPivots() = default;
};

}  // namespace tolvane
