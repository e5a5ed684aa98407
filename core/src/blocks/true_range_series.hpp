// The true range of successive bars and Wilder's average of it, shared by the ATR-based bands,
// stops and oscillators.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/seeded_average.hpp"
#include "inputs.hpp"

namespace tolvane {

/// The true range of each bar against the previous accepted close: high - low for the first bar
/// (there is no previous close yet), then the largest of high - low, |high - previous close| and
/// |low - previous close|. Every bar's close becomes the previous close for the next one.
class TrueRangeSeries {
  public:
    double next(const Bar& bar) {
        double tr = bar.high - bar.low;
        if (has_previous_) {
            tr = std::max(tr, std::fabs(bar.high - previous_close_));
            tr = std::max(tr, std::fabs(bar.low - previous_close_));
        }
        previous_close_ = bar.close;
        has_previous_ = true;
        return tr;
    }

    bool has_previous() const { return has_previous_; }
    /// The close of the last bar seen; meaningful once a bar was seen.
    double previous_close() const { return previous_close_; }

  private:
    double previous_close_ = 0.0;
    bool has_previous_ = false;
};

/// Wilder's average true range of length n: the mean of the first n true ranges (the first bar
/// contributes high - low), then mul_add(average, n - 1, tr) * (1 / n) with the reciprocal stored.
/// `n` must be a valid window length (the owning constructor checks it).
class AverageTrueRange {
  public:
    explicit AverageTrueRange(std::uint64_t n) : average_(n) {}

    /// Advances on one bar; the average once n true ranges were seen, else nothing.
    std::optional<double> update(const Bar& bar) { return average_.update(true_range_.next(bar)); }

    bool ready() const { return average_.seeded(); }
    /// The current average; meaningful once ready.
    double value() const { return average_.value(); }
    std::uint64_t length() const { return average_.length(); }

  private:
    TrueRangeSeries true_range_;
    WilderAverage average_;
};

}  // namespace tolvane
