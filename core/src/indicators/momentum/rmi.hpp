// Relative momentum index: the RSI of the change over `lag` closes.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/rsi.hpp"
#include "error.hpp"
#include "indicators/momentum/lagged_close.hpp"

namespace tolvane {

/// The momentum close - (the close lag closes back) split into up and down parts, each smoothed by a
/// mean-seeded average of n with a true division; value = up * 100 / (up + down), or 50 when the sum
/// is exactly 0. The first value comes at close lag + n.
class Rmi {
  public:
    static Expected<Rmi> make(std::uint64_t n, std::uint64_t lag) {
        if (auto err = check_window_length(n)) return *err;
        if (auto err = check_window_length(lag)) return *err;
        return Rmi(n, lag);
    }

    std::optional<double> update(double x) {
        const auto back = closes_.push(x);
        if (!back) return std::nullopt;
        return averages_.update(x - *back);
    }

    std::uint64_t warmup_period() const { return closes_.span() - 1 + averages_.length(); }

  private:
    Rmi(std::uint64_t n, std::uint64_t lag) : closes_(lag), averages_(n) {}
    LaggedClose closes_;
    GainLossAverages<DividingWilderStep> averages_;
};

}  // namespace tolvane
