// The rate of change over k closes that the summed-ROC oscillators smooth.
#pragma once

#include <cstdint>
#include <optional>

#include "indicators/momentum/lagged_close.hpp"
#include "indicators/momentum/roc.hpp"

namespace tolvane {

/// A window of k + 1 values; once full, (x - oldest) / oldest * 100, or 0 when oldest is exactly 0.
class LaggedRoc {
  public:
    explicit LaggedRoc(std::uint64_t k) : closes_(k) {}

    std::optional<double> update(double x) {
        const auto back = closes_.push(x);
        if (!back) return std::nullopt;
        return RocRule::of(x, *back);
    }

    /// k + 1: the input at which the first value comes.
    std::uint64_t warmup_period() const { return closes_.span(); }

  private:
    LaggedClose closes_;
};

}  // namespace tolvane
