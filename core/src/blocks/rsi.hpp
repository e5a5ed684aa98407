// The relative-strength pieces shared by the RSI oscillators and the layered oscillators built on
// them: the up/down ratio, the pair of seeded gain and loss averages, and the RSI of a series.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

#include "blocks/seeded_average.hpp"
#include "blocks/series_change.hpp"

namespace tolvane {

/// up * 100 / (up + down), or 50 when the sum is exactly 0 (no movement either way).
inline double relative_strength(double up, double down) {
    const double total = up + down;
    return total == 0.0 ? 50.0 : up * 100.0 / total;
}

/// Two averages of one length fed together, one with the gains and one with the losses of a series
/// of changes (gain = max(change, 0), loss = max(-change, 0)). Both are seeded with the mean of their
/// first n values (summed as they arrive, divided by n) and then take `Step`'s recursive step; from
/// the seeding change on every change gives the relative strength of the two averages. The two share
/// one count of the seed, so a seeded update takes a single predictable branch. `n` must be a valid
/// window length.
template <typename Step>
class GainLossAverages {
  public:
    explicit GainLossAverages(std::uint64_t n) : step_(n), n_(n) {}

    std::optional<double> update(double change) {
        const double gain = std::max(change, 0.0);
        const double loss = std::max(-change, 0.0);
        if (seen_ >= n_) [[likely]] {
            gain_ = step_.next(gain_, gain);
            loss_ = step_.next(loss_, loss);
            return relative_strength(gain_, loss_);
        }
        gain_ += gain;
        loss_ += loss;
        if (++seen_ < n_) return std::nullopt;
        gain_ /= static_cast<double>(n_);
        loss_ /= static_cast<double>(n_);
        return relative_strength(gain_, loss_);
    }

    std::uint64_t length() const { return n_; }

  private:
    Step step_;
    std::uint64_t n_;
    std::uint64_t seen_ = 0;  // changes taken into the seed, stops at n
    double gain_ = 0.0;       // the seed sums until seeded
    double loss_ = 0.0;
};

/// The RSI of a series: the first input only becomes the previous value; every later input x gives
/// the change x - previous to a pair of gain and loss averages of length n. The first value comes at
/// input n + 1. `n` must be a valid window length (the owning constructor checks it).
template <typename Step>
class RsiOf {
  public:
    explicit RsiOf(std::uint64_t n) : averages_(n) {}

    std::optional<double> update(double x) {
        const auto change = changes_.next(x);
        if (!change) return std::nullopt;
        return averages_.update(*change);
    }

    std::uint64_t warmup_period() const { return averages_.length() + 1; }

  private:
    SeriesChange changes_;
    GainLossAverages<Step> averages_;
};

/// Wilder's RSI: after the mean seed, average = mul_add(average, n - 1, x) times the stored 1 / n.
using RsiBlock = RsiOf<WilderStep>;
/// The smoothed RSI with a true division: after the mean seed, mul_add(average, n - 1, x) / n.
using DividingRsiBlock = RsiOf<DividingWilderStep>;

}  // namespace tolvane
