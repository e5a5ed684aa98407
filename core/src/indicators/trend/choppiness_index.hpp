// Choppiness index: how much of the summed true range the net range of the window accounts for.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/extremes.hpp"
#include "blocks/parameter_checks.hpp"
#include "blocks/running_sum.hpp"
#include "blocks/true_range_series.hpp"
#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// 100 log10(sum TR / (highest high - lowest low)) / log10(n) over the last n bars, or 100 when the
/// range is exactly 0. The first bar's true range is its high - low; the sum of true ranges is a
/// plain running sum, never recomputed; log10(n) is computed once.
class ChoppinessIndex {
  public:
    static Expected<ChoppinessIndex> make(std::uint64_t n) {
        if (n < 2) return IndicatorError::invalid_period("choppiness index needs period >= 2");
        if (auto err = check_bounded(n)) return *err;
        return ChoppinessIndex(n);
    }

    std::optional<double> update(const Bar& bar) {
        true_ranges_.push(true_range_.next(bar));
        highs_.push(bar.high);
        lows_.push(bar.low);
        if (!true_ranges_.full()) return std::nullopt;
        const double range = highs_.value() - lows_.value();
        if (range == 0.0) return 100.0;
        return 100.0 * std::log10(true_ranges_.sum() / range) / log10_n_;
    }

    std::uint64_t warmup_period() const { return n_; }

  private:
    explicit ChoppinessIndex(std::uint64_t n)
        : true_ranges_(WindowSum::incremental(n)),
          highs_(n),
          lows_(n),
          log10_n_(std::log10(static_cast<double>(n))),
          n_(n) {}
    TrueRangeSeries true_range_;
    WindowSum true_ranges_;
    MonotonicMax highs_;
    MonotonicMin lows_;
    double log10_n_;
    std::uint64_t n_;
};

}  // namespace tolvane
