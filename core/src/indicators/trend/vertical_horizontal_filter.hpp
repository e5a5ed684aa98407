// Vertical horizontal filter: the close range of the window over the path the closes travelled.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/extremes.hpp"
#include "blocks/running_sum.hpp"
#include "error.hpp"

namespace tolvane {

/// (highest close - lowest close) of the last n closes over the sum of the last n absolute
/// close-to-close changes (a plain running sum, never recomputed), or 0 when that sum is exactly 0.
/// From close n + 1, when both windows are full.
class VerticalHorizontalFilter {
  public:
    static Expected<VerticalHorizontalFilter> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return VerticalHorizontalFilter(n);
    }

    std::optional<double> update(double close) {
        highs_.push(close);
        lows_.push(close);
        const bool first = !has_previous_;
        const double change = std::fabs(close - previous_);
        previous_ = close;
        has_previous_ = true;
        if (first) return std::nullopt;
        changes_.push(change);
        if (!changes_.full()) return std::nullopt;
        const double path = changes_.sum();
        if (path == 0.0) return 0.0;
        return (highs_.value() - lows_.value()) / path;
    }

    std::uint64_t warmup_period() const { return n_ + 1; }

  private:
    explicit VerticalHorizontalFilter(std::uint64_t n)
        : highs_(n), lows_(n), changes_(WindowSum::incremental(n)), n_(n) {}
    MonotonicMax highs_;
    MonotonicMin lows_;
    WindowSum changes_;
    std::uint64_t n_;
    double previous_ = 0.0;
    bool has_previous_ = false;
};

}  // namespace tolvane
