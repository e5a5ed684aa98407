// The rank correlation of the close with the reference over a window of pairs.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "blocks/paired_moments.hpp"
#include "blocks/parameter_checks.hpp"
#include "blocks/window.hpp"
#include "error.hpp"
#include "indicators/pairs/window_correlation.hpp"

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
        if (ranks_.size() != 2 * n_) ranks_.resize(2 * n_);  // the first full window: sized once
        rank([](const ValuePair& p) { return p.a; }, ranks_.data());
        rank([](const ValuePair& p) { return p.b; }, ranks_.data() + n_);
        return population_correlation(ranks_.data(), ranks_.data() + n_, n_);
    }

    std::uint64_t warmup_period() const { return n_; }

  private:
    explicit SpearmanCorrelation(std::uint64_t n)
        : pairs_(Window<ValuePair>::reserved(n)), n_(static_cast<std::size_t>(n)) {
        ranks_.reserve(2 * n_);
        sorted_.reserve(n_);
    }

    /// The ascending ranks of one series of the window (picked by `value`), by window position, into
    /// out[0..n); equal values share the mean of their positions (positions p ... q, 1-based, give
    /// (p + q) / 2).
    template <typename Value>
    void rank(Value value, double* out) {
        // Each value sorted beside its window position, so that the sort compares values in place.
        sorted_.clear();
        std::uint32_t position = 0;
        pairs_.for_each([&](const ValuePair& p) { sorted_.push_back({value(p), position++}); });
        std::sort(sorted_.begin(), sorted_.end(),
                  [](const Ranked& a, const Ranked& b) { return a.value < b.value; });
        for (std::size_t p = 0; p < n_;) {
            std::size_t q = p;
            while (q + 1 < n_ && sorted_[q + 1].value == sorted_[p].value) ++q;
            const double shared = static_cast<double>((p + 1) + (q + 1)) / 2.0;
            for (std::size_t k = p; k <= q; ++k) out[sorted_[k].position] = shared;
            p = q + 1;
        }
    }

    struct Ranked {
        double value;
        std::uint32_t position;  // in the window, 0 the oldest (windows hold at most MAX_PERIOD)
    };

    Window<ValuePair> pairs_;
    std::size_t n_;
    std::vector<double> ranks_;  // the closes' ranks, then the references', by window position
    std::vector<Ranked> sorted_;
};

}  // namespace tolvane
