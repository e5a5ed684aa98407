// The price-bin profile of a set of bars, shared by the profile members: the volume and the
// time-at-price (TPO) histograms over equal bins between the lowest low and the highest high, their
// point of control and the value area around it, and the bar window the members rebuild it from.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "blocks/parameter_checks.hpp"
#include "blocks/window.hpp"
#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// The constructor rules the profile members share: a zero `period` or `bins` fails with
/// `PeriodZero`. `bins` is also bounded by MAX_PERIOD: the histogram holds one real per bin and is
/// rebuilt on every bar, so an unbounded count would ask for more memory than any machine has. The
/// window grows with the bars it holds, so `period` needs no upper bound.
inline std::optional<IndicatorError> check_profile_lengths(std::uint64_t period, std::uint64_t bins) {
    if (period == 0 || bins == 0) return IndicatorError::period_zero();
    return check_bounded(bins);
}

/// A profile over `bins` equal price bins: lo = the lowest low of the bars, hi = the highest high,
/// width = (hi - lo) / bins; a price x falls into bin floor((x - lo) / width), clamped to the bins.
/// The buffer is kept between builds, so a rebuild allocates nothing.
class PriceHistogram {
  public:
    explicit PriceHistogram(std::uint64_t bins) : bins_(static_cast<std::size_t>(bins)) {}

    /// The volume profile: each bar with a volume other than 0 spreads it evenly over the bins from
    /// bin(low) to bin(high), adding to each bin in the order of the bars; a bar without range puts
    /// it all into bin(low). Without a range over the bars, all their volume goes into bin 0.
    /// `total` is the bars' volume summed oldest first.
    template <typename Bars>
    void build_volume(const Bars& bars) {
        find_range(bars);
        values_.assign(bins_, 0.0);
        if (!has_range()) {
            values_[0] = total_;
            return;
        }
        bars.for_each([&](const Bar& b) {
            if (b.volume == 0.0) return;
            const std::size_t first = bin_of(b.low);
            if (!(b.high > b.low)) {
                values_[first] += b.volume;
                return;
            }
            const std::size_t last = std::max(first, bin_of(b.high));
            const double share = b.volume / static_cast<double>(last - first + 1);
            for (std::size_t k = first; k <= last; ++k) values_[k] += share;
        });
    }

    /// The TPO profile: each bar adds 1 to every bin from bin(low) to bin(high); without a range, every
    /// bar counts in bin 0. The counts are whole numbers, so they are summed exactly from a difference
    /// array (+1 at a bar's first bin, -1 after its last) at a cost independent of the bars' spans.
    template <typename Bars>
    void build_tpo(const Bars& bars) {
        find_range(bars);
        values_.assign(bins_, 0.0);
        if (!has_range()) {
            bars.for_each([&](const Bar&) { values_[0] += 1.0; });
            return;
        }
        bars.for_each([&](const Bar& b) {
            const std::size_t first = bin_of(b.low);
            const std::size_t last = std::max(first, bin_of(b.high));
            values_[first] += 1.0;
            if (last + 1 < bins_) values_[last + 1] -= 1.0;
        });
        double running = 0.0;
        for (double& v : values_) {
            running += v;
            v = running;
        }
    }

    /// Whether the bars span a range (hi - lo > 0); without one every level is lo.
    bool has_range() const { return hi_ - lo_ > 0.0; }
    double lo() const { return lo_; }
    double hi() const { return hi_; }
    /// The bars' volume summed oldest first.
    double total() const { return total_; }
    std::size_t bins() const { return bins_; }
    double operator[](std::size_t k) const { return values_[k]; }

    double centre(std::size_t k) const { return lo_ + (static_cast<double>(k) + 0.5) * width_; }
    double lower_edge(std::size_t k) const { return lo_ + static_cast<double>(k) * width_; }
    double upper_edge(std::size_t k) const { return lo_ + static_cast<double>(k + 1) * width_; }

    /// The point of control: the bin with the largest value, the first (lowest price) on a tie.
    std::size_t poc() const {
        std::size_t best = 0;
        for (std::size_t k = 1; k < bins_; ++k)
            if (values_[k] > values_[best]) best = k;
        return best;
    }

  private:
    /// lo, hi and width, and the bars' volume summed oldest first, in one pass.
    template <typename Bars>
    void find_range(const Bars& bars) {
        lo_ = std::numeric_limits<double>::infinity();
        hi_ = -std::numeric_limits<double>::infinity();
        total_ = 0.0;
        bars.for_each([&](const Bar& b) {
            lo_ = std::min(lo_, b.low);
            hi_ = std::max(hi_, b.high);
            total_ = total_ + b.volume;
        });
        width_ = (hi_ - lo_) / static_cast<double>(bins_);
    }

    /// Clamped to [0, bins - 1]; a quotient that is not a number (a range so wide that it overflowed
    /// to infinity) counts as bin 0.
    std::size_t bin_of(double x) const {
        const double t = std::floor((x - lo_) / width_);
        if (!(t > 0.0)) return 0;
        if (t >= static_cast<double>(bins_)) return bins_ - 1;
        return static_cast<std::size_t>(t);
    }

    std::size_t bins_;
    std::vector<double> values_;
    double lo_ = 0.0;
    double hi_ = 0.0;
    double width_ = 0.0;
    double total_ = 0.0;
};

/// The bins of a value area: the point of control and the lowest and highest bins around it.
struct ValueAreaBins {
    std::size_t poc;
    std::size_t low;
    std::size_t high;
};

/// Expands from the point of control of a volume profile until the bins taken hold at least
/// `fraction` of the total volume: at each step the neighbour above is taken when its volume is at
/// least the one below (ties go up), the only neighbour when one side is exhausted; the expansion
/// stops when both sides are.
inline ValueAreaBins expand_value_area(const PriceHistogram& h, double fraction) {
    const std::size_t p = h.poc();
    std::size_t low = p;
    std::size_t high = p;
    double taken = h[p];
    const double target = h.total() * fraction;
    while (taken < target) {
        const bool below = low > 0;
        const bool above = high + 1 < h.bins();
        if (!below && !above) break;
        if (above && (!below || h[high + 1] >= h[low - 1])) {
            taken += h[++high];
        } else {
            taken += h[--low];
        }
    }
    return {p, low, high};
}

/// The window of the last `period` bars that a profile member rebuilds its histogram from on every
/// bar once full. The window grows as it fills, up to `period` bars.
class ProfileWindow {
  public:
    ProfileWindow(std::uint64_t period, std::uint64_t bins)
        : bars_(Window<Bar>::for_length(period)), histogram_(bins) {}

    /// Appends the bar (evicting the oldest when full); true once the window holds `period` bars.
    bool push(const Bar& bar) {
        bars_.push(bar);
        return bars_.full();
    }

    /// The window's length: the profile members' warm-up.
    std::uint64_t period() const { return bars_.capacity(); }

    const PriceHistogram& volume_profile() {
        histogram_.build_volume(bars_);
        return histogram_;
    }
    const PriceHistogram& tpo_profile() {
        histogram_.build_tpo(bars_);
        return histogram_;
    }

  private:
    Window<Bar> bars_;
    PriceHistogram histogram_;
};

}  // namespace tolvane
