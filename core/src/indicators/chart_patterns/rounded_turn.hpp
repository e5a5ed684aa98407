// The rounded turns read on a window of closes (`DumplingTop`, `FryPanBottom`): the window's extreme
// close well inside the window, and the current close back beyond both the first close and that
// extreme.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "blocks/parameter_checks.hpp"
#include "blocks/window.hpp"
#include "error.hpp"

namespace tolvane {

/// `kTop`: the highest close (first occurrence) at position t, and -1 when the current close is below
/// the window's first close and below that top; the bottom: the lowest close, +1 when the current
/// close is above both. Either needs floor(period / 4) <= t < period - floor(period / 4); else 0.
template <bool kTop>
class RoundedTurn {
  public:
    /// Below 5 fails with `rule` (a text naming the member), then the bound on window lengths.
    static Expected<RoundedTurn> make(std::uint64_t period, const char* rule) {
        if (period < 5) return IndicatorError::invalid_period(rule);
        if (auto err = check_bounded(period)) return *err;
        return RoundedTurn(period);
    }

    /// `close` must be finite.
    std::optional<double> update(double close) {
        closes_.push(close);
        if (!closes_.full()) return std::nullopt;
        const double first = closes_[0];
        double extreme = first;
        std::size_t at = 0;
        for (std::size_t i = 1; i < closes_.size(); ++i) {
            const double x = closes_[i];
            if (kTop ? x > extreme : x < extreme) {  // strictly: the first occurrence keeps its place
                extreme = x;
                at = i;
            }
        }
        const std::size_t margin = closes_.size() / 4;
        if (at < margin || at >= closes_.size() - margin) return 0.0;
        if (kTop) return close < first && close < extreme ? -1.0 : 0.0;
        return close > first && close > extreme ? 1.0 : 0.0;
    }

    std::uint64_t warmup_period() const { return closes_.capacity(); }

  private:
    // The window grows as it fills rather than reserving a length that the data may never reach.
    explicit RoundedTurn(std::uint64_t period) : closes_(period) {}
    Window<double> closes_;
};

}  // namespace tolvane
