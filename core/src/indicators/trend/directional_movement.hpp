// The directional movement system shared by Dx, PlusDi, MinusDi, PlusDm, MinusDm, Adx and Adxr: the
// true range and the two directional movements of each bar against the previous one, each smoothed
// by Wilder's running sum, and the indices built on those sums.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/true_range_series.hpp"
#include "error.hpp"
#include "indicators/moving_averages/smma.hpp"
#include "inputs.hpp"

namespace tolvane {

/// Wilder's smoothed sum of period n: the first n inputs are summed and, on the n-th, the sum itself
/// (not its mean) is ready; afterwards s = x + (s - s / n) with a true division.
class WilderSum {
  public:
    explicit WilderSum(std::uint64_t n) : n_(n), n_real_(static_cast<double>(n)) {}

    /// Advances on `x`; true once the sum is ready.
    bool push(double x) {
        if (seen_ >= n_) {
            sum_ = x + (sum_ - sum_ / n_real_);
            return true;
        }
        sum_ = sum_ + x;
        return ++seen_ >= n_;
    }

    double value() const { return sum_; }

  private:
    std::uint64_t n_;
    double n_real_;
    std::uint64_t seen_ = 0;
    double sum_ = 0.0;
};

/// The three smoothed sums of period n: true range and the positive and negative directional
/// movements. The first bar is only stored; the sums are ready together on the n-th bar after it.
class DirectionalMovement {
  public:
    struct Sums {
        double tr;
        double plus_dm;
        double minus_dm;
    };

    /// `n` must be a valid window length (the owning constructor checks it).
    explicit DirectionalMovement(std::uint64_t n) : tr_(n), plus_(n), minus_(n) {}

    std::optional<Sums> update(const Bar& bar) {
        const bool first = !true_range_.has_previous();
        const double tr = true_range_.next(bar);  // stores the close for the next bar
        const double up = bar.high - previous_high_;
        const double down = previous_low_ - bar.low;
        previous_high_ = bar.high;
        previous_low_ = bar.low;
        if (first) return std::nullopt;
        const double plus_dm = up > down && up > 0.0 ? up : 0.0;
        const double minus_dm = down > up && down > 0.0 ? down : 0.0;
        const bool ready = tr_.push(tr);
        plus_.push(plus_dm);
        minus_.push(minus_dm);
        if (!ready) return std::nullopt;
        return Sums{tr_.value(), plus_.value(), minus_.value()};
    }

  private:
    TrueRangeSeries true_range_;
    double previous_high_ = 0.0;
    double previous_low_ = 0.0;
    WilderSum tr_;
    WilderSum plus_;
    WilderSum minus_;
};

/// +DI and -DI from the smoothed sums: 100 sum(DM) / sum(TR), both 0 when sum(TR) is exactly 0.
struct DirectionalIndices {
    double plus;
    double minus;
};

inline DirectionalIndices directional_indices(const DirectionalMovement::Sums& s) {
    if (s.tr == 0.0) return {0.0, 0.0};
    return {100.0 * s.plus_dm / s.tr, 100.0 * s.minus_dm / s.tr};
}

/// DX = |+DI - -DI| * 100 / (+DI + -DI), or 0 when +DI + -DI is exactly 0.
inline double directional_index(const DirectionalIndices& di) {
    const double total = di.plus + di.minus;
    if (total == 0.0) return 0.0;
    return std::fabs(di.plus - di.minus) * 100.0 / total;
}

/// A member publishing one value read off the three smoothed sums at every bar from bar n + 1
/// (`Dx`, `PlusDi`, `MinusDi`, `PlusDm`, `MinusDm`).
template <double (*Read)(const DirectionalMovement::Sums&)>
class DirectionalMovementValue {
  public:
    static Expected<DirectionalMovementValue> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return DirectionalMovementValue(n);
    }

    std::optional<double> update(const Bar& bar) {
        auto sums = movement_.update(bar);
        if (!sums) return std::nullopt;
        return Read(*sums);
    }

    std::uint64_t warmup_period() const { return n_ + 1; }

  private:
    explicit DirectionalMovementValue(std::uint64_t n) : movement_(n), n_(n) {}
    DirectionalMovement movement_;
    std::uint64_t n_;
};

/// The average directional index of period n: the DI pair of each bar and DX averaged by Wilder's
/// smoothing with a true division (the mean of the first n DX values, then (DX + (n - 1) ADX) / n).
/// Ready on bar 2n.
class AverageDirectionalIndex {
  public:
    struct Reading {
        DirectionalIndices di;
        double adx;
    };

    /// `n` must be a valid window length (the owning constructor checks it).
    explicit AverageDirectionalIndex(std::uint64_t n) : movement_(n), adx_(n) {}

    std::optional<Reading> update(const Bar& bar) {
        auto sums = movement_.update(bar);
        if (!sums) return std::nullopt;
        const DirectionalIndices di = directional_indices(*sums);
        auto adx = adx_.update(directional_index(di));
        if (!adx) return std::nullopt;
        return Reading{di, *adx};
    }

  private:
    DirectionalMovement movement_;
    Smma adx_;
};

}  // namespace tolvane
