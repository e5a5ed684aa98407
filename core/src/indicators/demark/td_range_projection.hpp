// TD Range Projection: the high and low expected for the next bar from the current one.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// X = high + 2 low + close after a falling bar (open above close), 2 high + low + close after a rising
/// one, high + low + 2 close after a bar that closes at its open; "high" = X / 2 - low and
/// "low" = X / 2 - high, from the first bar on.
class TdRangeProjection {
  public:
    static constexpr std::array<const char*, 2> outputs = {"high", "low"};

    static Expected<TdRangeProjection> make() { return TdRangeProjection(); }

    std::optional<std::array<double, 2>> update(const Bar& bar) {
        double x;
        if (bar.open > bar.close) {
            x = (bar.high + 2.0 * bar.low) + bar.close;
        } else if (bar.open < bar.close) {
            x = (2.0 * bar.high + bar.low) + bar.close;
        } else {
            x = (bar.high + bar.low) + 2.0 * bar.close;
        }
        const double half = x / 2.0;
        return std::array<double, 2>{half - bar.low, half - bar.high};
    }

    std::uint64_t warmup_period() const { return 1; }

  private:
    TdRangeProjection() = default;
};

}  // namespace tolvane
