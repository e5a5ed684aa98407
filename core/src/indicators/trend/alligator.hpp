// Williams' Alligator: three smoothed moving averages of the median price.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "blocks/numeric.hpp"
#include "blocks/parameter_checks.hpp"
#include "error.hpp"
#include "indicators/moving_averages/smma.hpp"
#include "inputs.hpp"

namespace tolvane {

/// `jaw`, `teeth`, `lips`: `Smma`s of midpoint(high, low) over the three periods, advanced in the
/// order lips, teeth, jaw, once all three are ready. No forward displacement is applied.
class Alligator {
  public:
    static constexpr std::array<const char*, 3> outputs{"jaw", "teeth", "lips"};

    /// Any period zero first, then each period against the bound in the order jaw, teeth, lips.
    static std::optional<IndicatorError> check(std::uint64_t jaw, std::uint64_t teeth, std::uint64_t lips) {
        if (jaw == 0 || teeth == 0 || lips == 0) return IndicatorError::period_zero();
        for (std::uint64_t p : {jaw, teeth, lips})
            if (auto err = check_bounded(p)) return err;
        return std::nullopt;
    }

    static Expected<Alligator> make(std::uint64_t jaw, std::uint64_t teeth, std::uint64_t lips) {
        if (auto err = check(jaw, teeth, lips)) return *err;
        return Alligator(jaw, teeth, lips);
    }

    /// For owners that have already made `check`.
    Alligator(std::uint64_t jaw, std::uint64_t teeth, std::uint64_t lips)
        : jaw_(jaw), teeth_(teeth), lips_(lips), warmup_(std::max({jaw, teeth, lips})) {}

    std::optional<std::array<double, 3>> update(const Bar& bar) {
        const double median = midpoint(bar.high, bar.low);
        auto lips = lips_.update(median);
        auto teeth = teeth_.update(median);
        auto jaw = jaw_.update(median);
        if (!lips || !teeth || !jaw) return std::nullopt;
        return std::array<double, 3>{*jaw, *teeth, *lips};
    }

    std::uint64_t warmup_period() const { return warmup_; }

  private:
    Smma jaw_;
    Smma teeth_;
    Smma lips_;
    std::uint64_t warmup_;
};

}  // namespace tolvane
