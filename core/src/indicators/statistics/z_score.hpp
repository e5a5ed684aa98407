// Z-score of the newest close against the mean and population deviation of the last n closes.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/rolling_moments.hpp"
#include "error.hpp"
#include "indicators/statistics/flat_run.hpp"

namespace tolvane {

/// (x - mean) / sqrt(v) for the newest close x; 0 when v is exactly 0. A flat window counts as one
/// even while the running sums still hold a residue of the values that have left (its variance would
/// be a few ulps, and the ratio that residue's noise).
class ZScore {
  public:
    static Expected<ZScore> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return ZScore(n);
    }

    std::optional<double> update(double close) {
        moments_.push(close);
        const bool flat = flat_.push(close);
        if (!moments_.full()) return std::nullopt;
        const double v = moments_.population_variance();
        if (v == 0.0 || flat) return 0.0;  // no spread: the close sits on the mean
        return (close - moments_.mean()) / std::sqrt(v);
    }

    std::uint64_t warmup_period() const { return moments_.length(); }

  private:
    explicit ZScore(std::uint64_t n) : moments_(n), flat_(n) {}
    RollingMoments moments_;
    FlatRun flat_;
};

}  // namespace tolvane
