// Kendall's tau-b of the close with the reference over a window of pairs.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "blocks/paired_moments.hpp"
#include "blocks/parameter_checks.hpp"
#include "blocks/window.hpp"
#include "error.hpp"

namespace tolvane {

/// (C - D) / sqrt((P - Ty)(P - Tx)) over every pair of positions of the last n pairs, with C and D
/// the concordant and discordant position pairs, Tx and Ty those tied in the close and in the
/// reference, and P = n(n - 1)/2; clamped to [-1, 1], or 0 when that product is 0. Recomputed from
/// the whole window (all n(n - 1)/2 position pairs) at every step once the window is full.
class KendallTau {
  public:
    static Expected<KendallTau> make(std::uint64_t n) {
        if (auto err = check_period_at_least(n, 2, "Kendall tau needs period >= 2")) return *err;
        return KendallTau(n);
    }

    std::optional<double> update(double x, double y) {
        pairs_.push({x, y});
        if (!pairs_.full()) return std::nullopt;
        scratch_.clear();
        pairs_.for_each([&](const ValuePair& p) { scratch_.push_back(p); });
        std::uint64_t concordant = 0, discordant = 0, tied_x = 0, tied_y = 0;
        for (std::size_t i = 0; i + 1 < n_; ++i) {
            const ValuePair p = scratch_[i];
            for (std::size_t j = i + 1; j < n_; ++j) {
                const double dx = scratch_[j].a - p.a;
                const double dy = scratch_[j].b - p.b;
                tied_x += dx == 0.0;
                tied_y += dy == 0.0;
                // The sign of each difference, 0 for equal values: only their product's sign counts.
                const int s = ((dx > 0.0) - (dx < 0.0)) * ((dy > 0.0) - (dy < 0.0));
                concordant += s > 0;
                discordant += s < 0;
            }
        }
        const double all = static_cast<double>(n_) * static_cast<double>(n_ - 1) / 2.0;
        const double product = (all - static_cast<double>(tied_y)) * (all - static_cast<double>(tied_x));
        if (product == 0.0) return 0.0;
        const double tau =
            (static_cast<double>(concordant) - static_cast<double>(discordant)) / std::sqrt(product);
        return std::clamp(tau, -1.0, 1.0);
    }

    std::uint64_t warmup_period() const { return n_; }

  private:
    explicit KendallTau(std::uint64_t n)
        : pairs_(Window<ValuePair>::reserved(n)), n_(static_cast<std::size_t>(n)) {
        scratch_.reserve(n_);
    }

    Window<ValuePair> pairs_;
    std::size_t n_;
    std::vector<ValuePair> scratch_;
};

}  // namespace tolvane
