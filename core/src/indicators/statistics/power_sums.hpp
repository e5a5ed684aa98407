// The first four power sums of the last n values about a shift, for the skewness and kurtosis.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

#include "blocks/running_sum.hpp"
#include "blocks/window.hpp"
#include "indicators/statistics/flat_run.hpp"

namespace tolvane {

/// The window's raw moments E[d], E[d^2], E[d^3], E[d^4] of d = x - K, and the variance
/// E[d^2] - E[d]^2 clamped at 0 (exactly 0 for a flat window, whatever residue the sums hold).
struct RawMoments {
    double e1;
    double e2;
    double e3;
    double e4;
    double variance;
};

/// A window of the last n values with S_p = sum (x - K)^p for p = 1 ... 4 about a shift K: K is the
/// first value ever; each update takes the evicted powers out and then adds the new ones; every n
/// updates (the first time on the update that fills the window) K moves to the window mean and the
/// sums are recomputed from the window, oldest first, so that rounding does not build up and large
/// levels do not swamp the small deviations. d^3 is d^2 * d and d^4 is d^2 * d^2.
class PowerSums {
  public:
    /// `n` must be a valid window length (the owner checks it).
    explicit PowerSums(std::uint64_t n)
        : window_(Window<double>::reserved(n)), flat_(n), n_(n), n_real_(static_cast<double>(n)) {}

    /// Takes a value; the raw moments once the window is full.
    std::optional<RawMoments> update(double x) {
        if (!shifted_) {
            shift_ = x;
            shifted_ = true;
        }
        const Powers in = powers(x - shift_);
        if (window_.full()) {
            const Powers out = powers(window_.replace_oldest(x) - shift_);
            for (int p = 0; p < 4; ++p) s_[p] = (s_[p] - out.v[p]) + in.v[p];
        } else {
            for (int p = 0; p < 4; ++p) s_[p] += in.v[p];
            window_.push(x);
        }
        if (++since_recompute_ >= n_) recompute();
        const bool flat = flat_.push(x);
        if (!window_.full()) return std::nullopt;
        RawMoments m{s_[0] / n_real_, s_[1] / n_real_, s_[2] / n_real_, s_[3] / n_real_, 0.0};
        m.variance = flat ? 0.0 : std::max(m.e2 - m.e1 * m.e1, 0.0);
        return m;
    }

    std::uint64_t length() const { return n_; }

  private:
    struct Powers {
        double v[4];
    };
    static Powers powers(double d) {
        const double d2 = d * d;
        return {{d, d2, d2 * d, d2 * d2}};
    }

    void recompute() {
        shift_ = exact_sum(window_) / static_cast<double>(window_.size());
        for (double& s : s_) s = 0.0;
        window_.for_each([&](double x) {
            const Powers in = powers(x - shift_);
            for (int p = 0; p < 4; ++p) s_[p] += in.v[p];
        });
        since_recompute_ = 0;
    }

    Window<double> window_;
    FlatRun flat_;
    std::uint64_t n_;
    double n_real_;
    double shift_ = 0.0;
    bool shifted_ = false;
    double s_[4] = {0.0, 0.0, 0.0, 0.0};
    std::uint64_t since_recompute_ = 0;
};

}  // namespace tolvane
