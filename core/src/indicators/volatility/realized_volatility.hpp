// Realized volatility: the root of the sum of the last n squared log returns.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/running_sum.hpp"
#include "error.hpp"
#include "indicators/volatility/log_returns.hpp"

namespace tolvane {

/// sqrt of the sum of the last n squared returns, not annualised.
class RealizedVolatility {
  public:
    static Expected<RealizedVolatility> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return RealizedVolatility(n);
    }

    std::optional<double> update(double close) {
        if (!positive_close(close)) return std::nullopt;
        auto r = returns_.next(close);
        if (!r) return std::nullopt;
        squares_.push(*r * *r);
        if (!squares_.full()) return std::nullopt;
        return std::sqrt(std::max(squares_.sum(), 0.0));
    }

    std::uint64_t warmup_period() const { return squares_.window().capacity() + 1; }

  private:
    explicit RealizedVolatility(std::uint64_t n) : squares_(WindowSum::plain(n)) {}
    LogReturns returns_;
    WindowSum squares_;
};

}  // namespace tolvane
