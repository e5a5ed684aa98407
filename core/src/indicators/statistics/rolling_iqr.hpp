// Rolling interquartile range: quantile 0.75 minus quantile 0.25 of the last n closes.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/quantile.hpp"
#include "blocks/window.hpp"
#include "error.hpp"

namespace tolvane {

/// q0.75 - q0.25 of one sorted copy of the window (0 for a window of one value).
class RollingIqr {
  public:
    static Expected<RollingIqr> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return RollingIqr(n);
    }

    std::optional<double> update(double close) {
        closes_.push(close);
        if (!closes_.full()) return std::nullopt;
        const auto sorted = scratch_.sorted(closes_);
        return quantile_of_sorted(sorted, 0.75) - quantile_of_sorted(sorted, 0.25);
    }

    std::uint64_t warmup_period() const { return closes_.capacity(); }

  private:
    explicit RollingIqr(std::uint64_t n) : closes_(Window<double>::reserved(n)) { scratch_.reserve(n); }
    Window<double> closes_;
    SortScratch scratch_;
};

}  // namespace tolvane
