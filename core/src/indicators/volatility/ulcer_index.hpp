// The ulcer index: the root mean square of percentage drawdowns from the rolling highest close.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/extremes.hpp"
#include "blocks/running_sum.hpp"
#include "error.hpp"

namespace tolvane {

/// From the n-th close on, the drawdown (close - highest) * 100 / highest against the highest of the
/// last n closes is squared (0 when that highest is exactly 0); the value is sqrt(mean) of the last
/// n squares (clamped at 0), first at the (2n - 1)-th close.
class UlcerIndex {
  public:
    static Expected<UlcerIndex> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return UlcerIndex(n);
    }

    std::optional<double> update(double close) {
        highest_.push(close);
        if (highest_.pushed() < n_) return std::nullopt;
        const double hi = highest_.value();
        double square = 0.0;
        if (hi != 0.0) {
            const double drawdown = (close - hi) * 100.0 / hi;
            square = drawdown * drawdown;
        }
        squares_.push(square);
        if (!squares_.full()) return std::nullopt;
        // The running sum can end a few ulps below 0 once the drawdowns have left the window (the
        // subtractions do not undo the additions exactly); the mean square is clamped at 0 so the
        // index reads 0 there instead of the root of a negative number.
        return std::sqrt(std::max(squares_.sum() / static_cast<double>(n_), 0.0));
    }

    std::uint64_t warmup_period() const { return 2 * n_ - 1; }

  private:
    explicit UlcerIndex(std::uint64_t n) : highest_(n), squares_(WindowSum::plain(n)), n_(n) {}
    MonotonicMax highest_;
    WindowSum squares_;
    std::uint64_t n_;
};

}  // namespace tolvane
