// Median absolute deviation of the last n closes from their median (no consistency factor).
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/quantile.hpp"
#include "blocks/window.hpp"
#include "error.hpp"

namespace tolvane {

/// The median c of the window, then the median of |x - c| over the window; both medians are the
/// middle value or the midpoint of the two middle values (not the interpolated quantile 0.5).
class MedianAbsoluteDeviation {
  public:
    static Expected<MedianAbsoluteDeviation> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return MedianAbsoluteDeviation(n);
    }

    std::optional<double> update(double close) {
        closes_.push(close);
        if (!closes_.full()) return std::nullopt;
        const double c = scratch_.median(closes_);
        auto& deviations = scratch_.fill();
        closes_.for_each([&](double x) { deviations.push_back(std::fabs(x - c)); });
        return median_of_sorted(scratch_.sort_filled());
    }

    std::uint64_t warmup_period() const { return closes_.capacity(); }

  private:
    explicit MedianAbsoluteDeviation(std::uint64_t n) : closes_(Window<double>::reserved(n)) {
        scratch_.reserve(n);
    }
    Window<double> closes_;
    SortScratch scratch_;
};

}  // namespace tolvane
