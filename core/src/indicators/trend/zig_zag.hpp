// ZigZag: swing highs and lows confirmed by a retracement of a given fraction.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/percent_zig_zag.hpp"
#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// `swing` and `direction`, only on the bars that confirm a swing. The first bar starts an up leg
/// at its high. Up leg: a higher high raises the extreme; otherwise a low at or below
/// (1 - threshold) extreme confirms the swing high (+1) and starts a down leg at the bar's low. Down
/// leg: a lower low lowers the extreme; otherwise a high at or above (1 + threshold) extreme
/// confirms the swing low (-1) and starts an up leg at the bar's high.
class ZigZag {
  public:
    static constexpr std::array<const char*, 2> outputs{"swing", "direction"};

    static Expected<ZigZag> make(double threshold) {
        if (!(std::isfinite(threshold) && threshold > 0.0 && threshold < 1.0))
            return IndicatorError::invalid_period("ZigZag threshold must be a finite fraction in (0, 1)");
        return ZigZag(threshold);
    }

    std::optional<std::array<double, 2>> update(const Bar& bar) {
        const auto swing = legs_.step(bar.high, bar.low);
        if (!swing) return std::nullopt;
        return std::array<double, 2>{swing->price, swing->kind};
    }

    std::uint64_t warmup_period() const { return 2; }

  private:
    explicit ZigZag(double threshold) : legs_(threshold) {}
    PercentZigZag legs_;
};

}  // namespace tolvane
