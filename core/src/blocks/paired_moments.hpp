// The first and second moments of the last n pairs of two series, kept about a shift pair: the
// two-series form of `RollingMoments`, with the same shift and recentring rules.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "blocks/window.hpp"
#include "error.hpp"

namespace tolvane {

/// One pair of the two series, a and b.
struct ValuePair {
    double a;
    double b;
};

/// The statistics of a full window of n pairs, population forms (dividing by n).
struct PairStatistics {
    double mean_a;
    double mean_b;
    double var_a;  // clamped below at 0
    double var_b;  // clamped below at 0
    double cov;

    /// The slope of a on b, cov / var_b, or 0 when b does not vary.
    double slope() const { return var_b == 0.0 ? 0.0 : cov / var_b; }
    /// cov / sqrt(var_a var_b) clamped to [-1, 1], or 0 when either series does not vary.
    double correlation() const {
        const double product = var_a * var_b;
        if (product == 0.0) return 0.0;
        return std::clamp(cov / std::sqrt(product), -1.0, 1.0);
    }
};

/// A ring of the last n pairs with Sa = sum(a - Ka), Sb = sum(b - Kb), Saa = sum(a - Ka)^2,
/// Sbb = sum(b - Kb)^2 and Sab = sum(a - Ka)(b - Kb) about a shift pair (Ka, Kb). The shift is the
/// first pair ever; every n additions (the first time on the addition that fills the window) it moves
/// to the window means and the five sums are recomputed exactly from the window, oldest first, which
/// keeps Sa and Sb near 0 so that levels around 1e9 keep their variance. `n` must be a valid window
/// length (the owning constructor checks it).
class PairedMoments {
  public:
    /// Windows up to MAX_PERIOD reserve their storage now; longer ones grow as they fill.
    explicit PairedMoments(std::uint64_t n)
        : window_(Window<ValuePair>::for_length(n)), n_(n), n_real_(static_cast<double>(n)) {}

    void push(double a, double b) {
        if (window_.full()) {
            // The oldest pair leaves first: every sum is rounded after its subtraction, before the
            // new pair's terms are added.
            const ValuePair old = window_.replace_oldest({a, b});
            const double da = old.a - ka_;
            const double db = old.b - kb_;
            sa_ -= da;
            sb_ -= db;
            saa_ -= da * da;
            sbb_ -= db * db;
            sab_ -= da * db;
        } else {
            window_.push({a, b});
            // The first pair ever becomes the shift (a full window always has one).
            if (!shifted_) {
                ka_ = a;
                kb_ = b;
                shifted_ = true;
            }
        }
        const double da = a - ka_;
        const double db = b - kb_;
        sa_ += da;
        saa_ += da * da;
        sb_ += db;
        sbb_ += db * db;
        sab_ += db * da;
        if (++since_recentre_ >= n_) recentre();
    }

    bool full() const { return window_.full(); }
    std::uint64_t length() const { return n_; }
    /// The held pairs, oldest first.
    const Window<ValuePair>& window() const { return window_; }

    /// The statistics of a full window: means Ka + Sa/n and Kb + Sb/n, variances Saa/n - (Sa/n)^2
    /// and Sbb/n - (Sb/n)^2 (clamped at 0), covariance Sab/n - (Sa/n)(Sb/n).
    PairStatistics statistics() const {
        const double ma = sa_ / n_real_;
        const double mb = sb_ / n_real_;
        return {ka_ + ma, kb_ + mb, std::max(saa_ / n_real_ - ma * ma, 0.0),
                std::max(sbb_ / n_real_ - mb * mb, 0.0), sab_ / n_real_ - ma * mb};
    }

  private:
    // Out of line: it runs once every n additions, and keeping it out of `push` lets the update
    // inline into the indicator's own.
    [[gnu::noinline]] void recentre() {
        const double count = static_cast<double>(window_.size());
        double sum_a = 0.0;
        double sum_b = 0.0;
        window_.for_each([&](const ValuePair& p) {
            sum_a += p.a;
            sum_b += p.b;
        });
        ka_ = sum_a / count;
        kb_ = sum_b / count;
        sa_ = sb_ = saa_ = sbb_ = sab_ = 0.0;
        window_.for_each([&](const ValuePair& p) {
            const double da = p.a - ka_;
            const double db = p.b - kb_;
            sa_ += da;
            saa_ += da * da;
            sb_ += db;
            sbb_ += db * db;
            sab_ += db * da;
        });
        since_recentre_ = 0;
    }

    Window<ValuePair> window_;
    std::uint64_t n_;
    double n_real_;
    double ka_ = 0.0;
    double kb_ = 0.0;
    bool shifted_ = false;
    double sa_ = 0.0;
    double sb_ = 0.0;
    double saa_ = 0.0;
    double sbb_ = 0.0;
    double sab_ = 0.0;
    std::uint64_t since_recentre_ = 0;
};

}  // namespace tolvane
