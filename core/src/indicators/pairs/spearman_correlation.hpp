// The rank correlation of the close with the reference over a window of pairs.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <optional>
#include <vector>

#include "blocks/paired_moments.hpp"
#include "blocks/window.hpp"
#include "error.hpp"
#include "indicators/pairs/window_correlation.hpp"
#include "indicators/statistics/period_checks.hpp"

namespace tolvane {

/// The population correlation of the ranks of the last n closes with the ranks of the last n
/// references, each ranked ascending with ties sharing the mean of the 1-based positions they
/// occupy; clamped to [-1, 1], or 0 when either rank list is constant. Recomputed from the whole
/// window (a sort of each series) at every step once the window is full.
class SpearmanCorrelation {
  public:
    static Expected<SpearmanCorrelation> make(std::uint64_t n) {
        if (auto err = check_period_at_least(n, 2, "spearman correlation needs period >= 2")) return *err;
        return SpearmanCorrelation(n);
    }

    std::optional<double> update(double x, double y) {
        pairs_.push({x, y});
        if (!pairs_.full()) return std::nullopt;
        if (values_.size() != 2 * n_) {  // the first full window: sized once, then reused
            values_.resize(2 * n_);
            ranks_.resize(2 * n_);
            order_.resize(n_);
        }
        for (std::size_t i = 0; i < n_; ++i) {
            values_[i] = pairs_[i].a;
            values_[n_ + i] = pairs_[i].b;
        }
        rank(values_.data(), ranks_.data());
        rank(values_.data() + n_, ranks_.data() + n_);
        return population_correlation(ranks_.data(), ranks_.data() + n_, n_);
    }

    std::uint64_t warmup_period() const { return n_; }

  private:
    explicit SpearmanCorrelation(std::uint64_t n)
        : pairs_(Window<ValuePair>::reserved(n)), n_(static_cast<std::size_t>(n)) {
        values_.reserve(2 * n_);
        ranks_.reserve(2 * n_);
        order_.reserve(n_);
    }

    /// The ascending ranks of v[0..n) into out[0..n); equal values share the mean of their
    /// positions (positions p ... q, 1-based, give (p + q) / 2).
    void rank(const double* v, double* out) {
        std::iota(order_.begin(), order_.end(), std::size_t{0});
        std::sort(order_.begin(), order_.end(), [v](std::size_t i, std::size_t j) { return v[i] < v[j]; });
        for (std::size_t p = 0; p < n_;) {
            std::size_t q = p;
            while (q + 1 < n_ && v[order_[q + 1]] == v[order_[p]]) ++q;
            const double shared = static_cast<double>((p + 1) + (q + 1)) / 2.0;
            for (std::size_t k = p; k <= q; ++k) out[order_[k]] = shared;
            p = q + 1;
        }
    }

    Window<ValuePair> pairs_;
    std::size_t n_;
    std::vector<double> values_;  // the window's closes, then its references
    std::vector<double> ranks_;   // their ranks, in the same layout
    std::vector<std::size_t> order_;
};

}  // namespace tolvane
